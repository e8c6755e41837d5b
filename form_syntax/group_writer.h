// Writing a form's groups as lines (without line ends): the definition line with the count
// n taken from the lines that follow it, the content lines, the caption. Two users:
// a plug-in's default form, which states every parameter (append_group), and the Task
// Properties dialog, which writes each group back in its own fixed way (the write_* below,
// one per keyword; `write_form` is their sequence). Every text is written as one line: cut
// before a line break and to kMaxLineLength.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "form_syntax/definition.h"

namespace form_syntax {

using Lines = std::vector<std::string>;

// Appends "<keyword> <n> <p1> <p2>...", then `contents`, then `caption`, where n is the
// number of content lines plus 1. `keyword` is one of the known ones.
void append_group(Lines& out, Keyword keyword, std::span<const int> parameters,
                  std::span<const std::string> contents, std::string_view caption);

// The dialog's write-back. Each appends its group's lines; the group adds its content lines
// plus 2 to the form's line count. No maximum length is written back: a field saved once
// has no limit any more.

// The caption written for every UPDATE group, whatever it was before.
inline constexpr std::string_view kUpdateCaption = "Live Update";

// "UPDATE k+1", each field's text, "Live Update".
void write_update(Lines& out, std::span<const std::string> fields);
// "NUMBER 2 w" or "TEXT 2 w" with the field's width; "FILE 2 w" with the field's width plus
// the button's; then the value and the caption.
void write_field(Lines& out, Keyword keyword, int field_width, std::string_view value,
                 std::string_view caption);
// "TEXTAREA k+1 w h", the k lines (an empty field writes one empty line), the caption.
void write_text_area(Lines& out, int width, int height, std::span<const std::string> lines,
                     std::string_view caption);

struct CheckBox {
  std::string text;
  bool checked = false;
};
// "CHECKBOX k+1" and " 1" or " 0" for each box (all of them, past the nineteenth too), the
// box texts, the caption.
void write_check_boxes(Lines& out, std::span<const CheckBox> boxes, std::string_view caption);
// RADIO: "RADIO k+1 " and the selected index, nothing after the blank when `selected` is -1.
// DROPDOWN, LISTBOX: "<keyword> k+1 <selected>", -1 when nothing is selected.
// Then the option texts and the caption.
void write_choice(Lines& out, Keyword keyword, std::span<const std::string> options, int selected,
                  std::string_view caption);

}  // namespace form_syntax
