// A task's form, line by line: the task name, then groups of a definition line (keyword,
// count n, parameters p1 to p19), n - 1 content lines and a caption. This header holds the
// keywords, the limits and the reading of a definition line with the meaning of its numbers.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace form_syntax {

enum class Keyword {
  kUpdate,
  kNumber,
  kText,
  kFile,
  kTextArea,
  kCheckBox,
  kRadio,
  kDropDown,
  kListBox,
  kUnknown,  // any other word: its group is read and skipped
};

// A form line holds at most this many characters; every text written is cut to it.
inline constexpr size_t kMaxLineLength = 299;
// A definition line carries up to 20 numbers: the count n and the parameters p1 to p19.
inline constexpr int kMaxParameters = 19;
// A FILE group's p1 is the width of its field and its "..." button together.
inline constexpr int kFileButtonWidth = 20;

// "UPDATE", "NUMBER", ...; empty for kUnknown.
std::string_view keyword_name(Keyword keyword);
// The keyword a word names, compared exactly (letter case included); kUnknown for any other.
Keyword keyword_of(std::string_view word);

// A definition line as read: the first blank-delimited word, then up to 20 decimal integers.
// A missing number reads as 0; reading numbers stops at the first word that is no decimal
// integer; anything after the twentieth number is ignored.
struct Definition {
  Keyword keyword = Keyword::kUnknown;
  std::string word;  // the keyword as written; empty for a line without any word
  int count = 0;     // n: the lines after the definition line in the group, caption included
  std::array<int, kMaxParameters> parameters{};  // p1 at [0]

  // p_i for i from 1 to 19; 0 for any other i.
  int parameter(int i) const { return i >= 1 && i <= kMaxParameters ? parameters[i - 1] : 0; }

  // The lines between the definition line and the caption: n - 1, none if n is 1 or less.
  int content_lines() const { return count > 1 ? count - 1 : 0; }

  // What the parameters mean, by keyword:
  // NUMBER, TEXT: p1 is the field's width in pixels; FILE: p1 less the button's width.
  // TEXTAREA: p1 is the width. Others: 0.
  int field_width() const;
  // TEXTAREA: p2, the height in pixels. Others: 0.
  int field_height() const;
  // NUMBER, TEXT, FILE: p2; TEXTAREA: p3; the most characters the field takes, 0 for no
  // limit. Others: 0.
  int max_length() const;
  // CHECKBOX: whether box j (from 0) starts checked, p(j+1) not 0; boxes after the
  // nineteenth start clear.
  bool checked(int box) const { return parameter(box + 1) != 0; }
  // RADIO, DROPDOWN, LISTBOX: the selected option (p1, from 0); -1 if it names none of the
  // group's options.
  int selected() const;
};

// Reads a definition line (already stripped of its line end). Words are separated by blanks
// or tabs, any number of them.
Definition parse_definition(std::string_view line);

}  // namespace form_syntax
