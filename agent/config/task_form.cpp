// Reading a stored form into groups with values, and writing it back.
#include "agent/config/task_form.h"

#include "form_syntax/group_reader.h"

using form_syntax::Keyword;

// An unknown keyword never has controls, and CHECKBOX or RADIO need at least one option text.
// Every other keyword counts, so a DROPDOWN with no options is still written.
bool FormGroup::has_controls() const {
  switch (keyword()) {
    case Keyword::kUnknown:
      return false;
    case Keyword::kCheckBox:
    case Keyword::kRadio:
      return !texts.empty();
    default:
      return true;
  }
}

TaskForm read_form(std::span<const std::string> block) {
  TaskForm form;
  // An empty block yields an empty name and no groups, and no line is read.
  if (block.empty()) return form;
  form.name = block.front();
  // The name line is skipped here; read_groups splits the remaining lines into groups.
  for (form_syntax::Group& stored : form_syntax::read_groups(block.subspan(1))) {
    FormGroup group;
    // The definition is kept as read, so write_form can reuse its widths and height.
    group.definition = stored.definition;
    group.caption = std::move(stored.caption);
    switch (group.keyword()) {
      case Keyword::kNumber:
      case Keyword::kText:
      case Keyword::kFile:
        group.value = form_syntax::field_value(stored);
        break;
      case Keyword::kTextArea:
        group.texts = form_syntax::text_lines(stored);
        break;
      case Keyword::kCheckBox:
        group.texts = std::move(stored.contents);
        for (size_t box = 0; box < group.texts.size(); ++box)
          group.checked.push_back(group.definition.checked(static_cast<int>(box)));
        break;
      case Keyword::kRadio:
      case Keyword::kDropDown:
      case Keyword::kListBox:
        group.texts = std::move(stored.contents);
        // The stored index is kept even when it is out of range. write_form checks it against the
        // options when writing.
        group.selected = group.definition.selected();
        break;
      case Keyword::kUpdate:
        group.texts = std::move(stored.contents);
        break;
      // An unknown group still takes its place, with only a caption, so group indexes follow the
      // stored order. has_controls drops it on write.
      case Keyword::kUnknown:
        break;
    }
    form.groups.push_back(std::move(group));
  }
  return form;
}

int write_form(const TaskForm& form, form_syntax::Lines& out) {
  const size_t before = out.size();
  for (const FormGroup& group : form.groups) {
    if (!group.has_controls()) continue;
    switch (group.keyword()) {
      case Keyword::kUpdate:
        form_syntax::write_update(out, group.texts);
        break;
      case Keyword::kNumber:
      case Keyword::kText:
      case Keyword::kFile:
        form_syntax::write_field(out, group.keyword(), group.definition.field_width(), group.value,
                                 group.caption);
        break;
      case Keyword::kTextArea:
        form_syntax::write_text_area(out, group.definition.field_width(),
                                     group.definition.field_height(), group.texts, group.caption);
        break;
      case Keyword::kCheckBox: {
        std::vector<form_syntax::CheckBox> boxes;
        for (size_t box = 0; box < group.texts.size(); ++box)
          boxes.push_back({group.texts[box], box < group.checked.size() && group.checked[box]});
        form_syntax::write_check_boxes(out, boxes, group.caption);
        break;
      }
      case Keyword::kRadio:
      case Keyword::kDropDown:
      case Keyword::kListBox: {
        const int options = static_cast<int>(group.texts.size());
        // An index outside the options is passed as -1. For "RADIO 3 5" with two options, 5 is not
        // below 2, so -1 is passed.
        const int selected = group.selected >= 0 && group.selected < options ? group.selected : -1;
        form_syntax::write_choice(out, group.keyword(), group.texts, selected, group.caption);
        break;
      }
      case Keyword::kUnknown:
        break;
    }
  }
  // Counts only the lines added by this call, since `out` may already hold lines.
  return static_cast<int>(out.size() - before);
}
