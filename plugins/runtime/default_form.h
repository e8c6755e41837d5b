// A plug-in's default form, the answer to "-p": the default task name, then the groups in
// order, each with every parameter stated and its count taken from the lines given. Every
// plug-in begins with its UPDATE group.
//
//   plugin::DefaultForm form("[ Unnamed Clipping Task ]", "clippage.exe", "Update PageClip
//   Plug-in"); form.text(200, 32, "Clipped Document", kNameCaption)
//       .check_boxes({{"Add Date to Name", false}, {"Include URL in Page", true}}, "Options");
//   std::string text = form.str();  // each line ended by "\n"
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "form_syntax/group_writer.h"

namespace plugin {

struct Box {
  std::string_view text;
  bool checked;
};

class DefaultForm {
 public:
  // The task name and the UPDATE group: `program_file` (such as clippage.exe), its update
  // archive on the maker's update server, and `update_caption`.
  DefaultForm(std::string_view task_name, std::string_view program_file,
              std::string_view update_caption);

  // "TEXT 2 <width> <max_length>", the value, the caption; NUMBER and FILE the same (a
  // FILE's width covers its field and browse button).
  DefaultForm& text(int width, int max_length, std::string_view value, std::string_view caption);
  DefaultForm& number(int width, int max_length, std::string_view value, std::string_view caption);
  DefaultForm& file(int width, int max_length, std::string_view value, std::string_view caption);
  // "TEXTAREA <n> <width> <height> <max_length>", the lines, the caption.
  DefaultForm& text_area(int width, int height, int max_length,
                         std::initializer_list<std::string_view> lines, std::string_view caption);
  // "CHECKBOX <n>" and each box's state, the box texts, the caption.
  DefaultForm& check_boxes(std::initializer_list<Box> boxes, std::string_view caption);
  // "<keyword> <n> <selected>", the option texts, the caption.
  DefaultForm& radio(std::initializer_list<std::string_view> options, int selected,
                     std::string_view caption);
  DefaultForm& drop_down(std::initializer_list<std::string_view> options, int selected,
                         std::string_view caption);
  DefaultForm& list_box(std::initializer_list<std::string_view> options, int selected,
                        std::string_view caption);

  // The whole form, every line ended by "\n".
  std::string str() const;

 private:
  DefaultForm& group(form_syntax::Keyword keyword, std::initializer_list<int> parameters,
                     std::initializer_list<std::string_view> contents, std::string_view caption);

  form_syntax::Lines lines_;
};

}  // namespace plugin
