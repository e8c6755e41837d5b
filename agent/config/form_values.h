// Naming and setting a form's values from outside the dialog (the command line): a group by
// its caption, an UPDATE field by the label the dialog shows above it, a single check box by
// its option text. Every value is checked as the dialog's control would take it.
#pragma once

#include <string>
#include <string_view>

#include "agent/config/task_form.h"

// The label above UPDATE field `field` (from 0): "Plug-in File", "Update Source Location",
// and none for the others.
std::string_view update_field_label(size_t field);

// Sets the value named `field` to `value`: NUMBER, TEXT, FILE and UPDATE fields take the
// text; TEXTAREA the lines, separated by line feeds; RADIO, DROPDOWN and LISTBOX an option
// text or its index; a check box on, off, 1 or 0. Returns false with `error` saying why (an
// unknown name, a missing option, a non-digit for NUMBER, a value longer than the field
// takes) and leaves the form unchanged.
[[nodiscard]] bool set_form_value(TaskForm& form, std::string_view field, std::string_view value,
                                  std::string& error);
