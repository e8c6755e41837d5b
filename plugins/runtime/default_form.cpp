// Default forms through the shared group writer, so every count matches its lines.
#include "plugins/runtime/default_form.h"

#include <vector>

#include "plugins/runtime/maker.h"

namespace plugin {

using form_syntax::Keyword;

// The first line of every form is the task name. It is followed by an UPDATE group holding the
// program file and the archive that maker::update_archive derives from it, for example
// fetchfile.exe and its fetchfile.zip on the update server.
DefaultForm::DefaultForm(std::string_view task_name, std::string_view program_file,
                         std::string_view update_caption) {
  lines_.emplace_back(task_name);
  group(Keyword::kUpdate, {}, {program_file, maker::update_archive(program_file)}, update_caption);
}

// text, number and file each write their two numbers, width and maximum length, before the single
// value line; file(300, 200, ...) gives "FILE 2 300 200".
DefaultForm& DefaultForm::text(int width, int max_length, std::string_view value,
                               std::string_view caption) {
  return group(Keyword::kText, {width, max_length}, {value}, caption);
}

DefaultForm& DefaultForm::number(int width, int max_length, std::string_view value,
                                 std::string_view caption) {
  return group(Keyword::kNumber, {width, max_length}, {value}, caption);
}

DefaultForm& DefaultForm::file(int width, int max_length, std::string_view value,
                               std::string_view caption) {
  return group(Keyword::kFile, {width, max_length}, {value}, caption);
}

// A text area takes width, height and maximum length, and each initial line becomes its own
// content line.
DefaultForm& DefaultForm::text_area(int width, int height, int max_length,
                                    std::initializer_list<std::string_view> lines,
                                    std::string_view caption) {
  return group(Keyword::kTextArea, {width, height, max_length}, lines, caption);
}

// Check boxes bypass group because each box carries its own state: one 0 or 1 per box as the
// numbers, and the box texts as the content lines.
DefaultForm& DefaultForm::check_boxes(std::initializer_list<Box> boxes, std::string_view caption) {
  std::vector<int> states;
  std::vector<std::string> texts;
  for (const Box& box : boxes) {
    states.push_back(box.checked ? 1 : 0);
    texts.emplace_back(box.text);
  }
  form_syntax::append_group(lines_, Keyword::kCheckBox, states, texts, caption);
  return *this;
}

// For radio, drop-down and list box, the only number is the selected index, counted from 0, and
// the options are the content lines.
DefaultForm& DefaultForm::radio(std::initializer_list<std::string_view> options, int selected,
                                std::string_view caption) {
  return group(Keyword::kRadio, {selected}, options, caption);
}

DefaultForm& DefaultForm::drop_down(std::initializer_list<std::string_view> options, int selected,
                                    std::string_view caption) {
  return group(Keyword::kDropDown, {selected}, options, caption);
}

DefaultForm& DefaultForm::list_box(std::initializer_list<std::string_view> options, int selected,
                                   std::string_view caption) {
  return group(Keyword::kListBox, {selected}, options, caption);
}

// Every line, the last one included, ends in a bare "\n"; the fetchfile form ends that way too.
std::string DefaultForm::str() const {
  std::string text;
  for (const std::string& line : lines_) text.append(line).append("\n");
  return text;
}

// The shared writer for all groups except check boxes. The views are copied into strings and the
// numbers are handed over as a span, so each group's line count is worked out in one place.
DefaultForm& DefaultForm::group(Keyword keyword, std::initializer_list<int> parameters,
                                std::initializer_list<std::string_view> contents,
                                std::string_view caption) {
  std::vector<std::string> lines(contents.begin(), contents.end());
  form_syntax::append_group(
      lines_, keyword, std::span<const int>(parameters.begin(), parameters.size()), lines, caption);
  return *this;
}

}  // namespace plugin
