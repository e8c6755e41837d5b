// Writing groups: the count always comes from the lines actually written.
#include "form_syntax/group_writer.h"

#include <string>

namespace form_syntax {
namespace {

// A text written is one line: it ends before its first line break and holds at most
// kMaxLineLength characters.
std::string cut(std::string_view text) {
  // With no line break, find_first_of returns npos and substr keeps the whole text; "ab\ncd"
  // becomes "ab".
  text = text.substr(0, text.find_first_of("\r\n"));
  return std::string(text.substr(0, kMaxLineLength));
}

// The definition line's head: the keyword and the count for `content_lines` content lines.
std::string head(Keyword keyword, size_t content_lines) {
  // The count covers the definition line itself: 3 content lines give "CHECKBOX 4".
  return std::string(keyword_name(keyword)) + " " + std::to_string(content_lines + 1);
}

void append_body(Lines& out, std::string definition, std::span<const std::string> contents,
                 std::string_view caption) {
  // The definition line is cut like any other text, so a long parameter list is shortened to
  // kMaxLineLength too.
  out.push_back(cut(definition));
  for (const std::string& line : contents) out.push_back(cut(line));
  out.push_back(cut(caption));
}

}  // namespace

void append_group(Lines& out, Keyword keyword, std::span<const int> parameters,
                  std::span<const std::string> contents, std::string_view caption) {
  // The count is taken before any text is cut; cutting shortens lines but never drops one, so the
  // count still matches the lines written.
  std::string definition = head(keyword, contents.size());
  for (int parameter : parameters) definition += " " + std::to_string(parameter);
  append_body(out, std::move(definition), contents, caption);
}

void write_update(Lines& out, std::span<const std::string> fields) {
  // No parameters are written and the caption is always kUpdateCaption: two fields give "UPDATE
  // 3".
  append_group(out, Keyword::kUpdate, {}, fields, kUpdateCaption);
}

void write_field(Lines& out, Keyword keyword, int field_width, std::string_view value,
                 std::string_view caption) {
  // Only FILE is widened, by the button width: a field 280 wide is written as 300.
  int width = keyword == Keyword::kFile ? field_width + kFileButtonWidth : field_width;
  // There is always exactly one content line, so the count is 2 even when the value is empty.
  const std::string contents[] = {std::string(value)};
  append_group(out, keyword, std::span<const int>(&width, 1), contents, caption);
}

void write_text_area(Lines& out, int width, int height, std::span<const std::string> lines,
                     std::string_view caption) {
  const int parameters[] = {width, height};
  // An empty span would give count 1 and no content line; one empty line is written in its place,
  // so the count stays 2.
  const std::string empty_field[] = {std::string()};
  append_group(out, Keyword::kTextArea, parameters,
               lines.empty() ? std::span<const std::string>(empty_field) : lines, caption);
}

void write_check_boxes(Lines& out, std::span<const CheckBox> boxes, std::string_view caption) {
  std::string definition = head(Keyword::kCheckBox, boxes.size());
  Lines texts;
  for (const CheckBox& box : boxes) {
    // One state is written per box with no upper limit, even past the nineteen states a reader
    // takes in.
    definition += box.checked ? " 1" : " 0";
    texts.push_back(box.text);
  }
  append_body(out, std::move(definition), texts, caption);
}

void write_choice(Lines& out, Keyword keyword, std::span<const std::string> options, int selected,
                  std::string_view caption) {
  // The blank after the count is always written, so a RADIO group with nothing selected ends in a
  // blank: "RADIO 3 ". The reader reads that missing index as 0.
  std::string definition = head(keyword, options.size()) + " ";
  if (selected >= 0) {
    definition += std::to_string(selected);
  } else if (keyword != Keyword::kRadio) {
    definition += "-1";
  }
  append_body(out, std::move(definition), options, caption);
}

}  // namespace form_syntax
