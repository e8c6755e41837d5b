// Reading a definition line: the keyword, then the numbers until the first word that is none.
#include "form_syntax/definition.h"

#include <charconv>

namespace form_syntax {
namespace {

// The order matches the Keyword enum, so the index i names the keyword cast from i. kUnknown's
// index equals the array's size, which makes keyword_name return an empty view for it.
constexpr std::array<std::string_view, 9> kNames = {
    "UPDATE", "NUMBER", "TEXT", "FILE", "TEXTAREA", "CHECKBOX", "RADIO", "DROPDOWN", "LISTBOX"};

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// The next blank-delimited word of `line` from `at`, which moves past it; empty at the end.
std::string_view next_word(std::string_view line, size_t& at) {
  while (at < line.size() && is_blank(line[at])) ++at;
  // At the end of the line start equals line.size(), so substr returns an empty word.
  size_t start = at;
  while (at < line.size() && !is_blank(line[at])) ++at;
  return line.substr(start, at - start);
}

// A decimal integer fills the whole word: an optional minus sign and digits.
bool parse_number(std::string_view word, int& value) {
  // from_chars takes a leading minus but no plus sign or blanks. A value beyond int is rejected,
  // and so is "12px", whose end stops before the word's end.
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return !word.empty() && error == std::errc() && end == word.data() + word.size();
}

}  // namespace

std::string_view keyword_name(Keyword keyword) {
  auto index = static_cast<size_t>(keyword);
  return index < kNames.size() ? kNames[index] : std::string_view();
}

Keyword keyword_of(std::string_view word) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (word == kNames[i]) return static_cast<Keyword>(i);
  return Keyword::kUnknown;
}

Definition parse_definition(std::string_view line) {
  Definition definition;
  size_t at = 0;
  // A line without any word gives an empty word, which reads as kUnknown.
  definition.word = std::string(next_word(line, at));
  definition.keyword = keyword_of(definition.word);
  // When the count is no number, the parameters keep their zero initial values. For example, "TEXT
  // abc 5" gives count 0 and every p_i 0.
  if (!parse_number(next_word(line, at), definition.count)) {
    definition.count = 0;
    return definition;
  }
  // For example, "TEXT 2 150 40 x 7" gives p1 150, p2 40 and p3 0. The 7 after the stop is never
  // read, and the later parameters stay 0.
  for (int& parameter : definition.parameters) {
    if (!parse_number(next_word(line, at), parameter)) {
      parameter = 0;
      break;
    }
  }
  return definition;
}

int Definition::field_width() const {
  switch (keyword) {
    case Keyword::kNumber:
    case Keyword::kText:
    case Keyword::kTextArea:
      return parameter(1);
    case Keyword::kFile:
      // For example, a FILE with p1 200 gets a field 180 pixels wide.
      return parameter(1) - kFileButtonWidth;
    default:
      return 0;
  }
}

int Definition::field_height() const {
  return keyword == Keyword::kTextArea ? parameter(2) : 0;
}

int Definition::max_length() const {
  switch (keyword) {
    case Keyword::kNumber:
    case Keyword::kText:
    case Keyword::kFile:
      return parameter(2);
    case Keyword::kTextArea:
      return parameter(3);
    default:
      return 0;
  }
}

int Definition::selected() const {
  bool is_choice =
      keyword == Keyword::kRadio || keyword == Keyword::kDropDown || keyword == Keyword::kListBox;
  int index = parameter(1);
  // A RADIO group with count 4 has 3 options, so p1 3 gives -1. A count of 1 or less has no
  // options and always gives -1.
  return is_choice && index >= 0 && index < content_lines() ? index : -1;
}

}  // namespace form_syntax
