// A task's form as its editors hold it: the task name and one group after another, each with
// the value its controls show. Task Properties binds its controls to it and the command line
// edits it; both save it with write_form. The syntax itself lives in form_syntax/.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "form_syntax/definition.h"
#include "form_syntax/group_writer.h"

struct FormGroup {
  form_syntax::Definition definition;  // as stored: the keyword, widths, height, limits
  std::string caption;
  // UPDATE: its fields; TEXTAREA: its lines; CHECKBOX, RADIO, DROPDOWN, LISTBOX: the option
  // texts.
  std::vector<std::string> texts;
  std::string value;          // NUMBER, TEXT, FILE
  std::vector<bool> checked;  // CHECKBOX: one state per option text
  int selected = -1;          // RADIO, DROPDOWN, LISTBOX: the selected option, -1 for none

  form_syntax::Keyword keyword() const { return definition.keyword; }
  // False for a group that shows only its caption and is left out when the form is saved:
  // an unrecognised keyword, or CHECKBOX or RADIO without a single option.
  bool has_controls() const;
};

struct TaskForm {
  std::string name;  // the form's first line
  std::vector<FormGroup> groups;
};

// Reads a stored CONFIG block: `block` holds its lines, line ends removed, the name first.
// Lines a group counts beyond the block read as empty.
TaskForm read_form(std::span<const std::string> block);

// Appends every group with controls to `out` as the dialog writes it back (the name line is
// not included) and returns the number L of lines appended.
int write_form(const TaskForm& form, form_syntax::Lines& out);
