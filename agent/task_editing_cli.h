// Making and changing tasks without a window, over the same form model and task store
// functions as the dialogs. Each function carries out one option in the base folder, which
// is current, with the words that followed the option, and returns the exit status.
#pragma once

#include <string>
#include <vector>

// --plugins: the plug-in catalogue, one plug-in a line: file name, two blanks, display name.
int edit_list_plugins(const std::vector<std::string>& operands);
// --add PLUGIN [TARGET]: adds a task as New Task's OK does; prints its number.
int edit_add_task(const std::vector<std::string>& operands);
// --show N: the task's name, target and fields as Task Properties shows them.
int edit_show_task(const std::vector<std::string>& operands);
// --set N [FIELD=VALUE]...: changes the named fields and saves as Task Properties' OK does.
int edit_set_task(const std::vector<std::string>& operands);
// --clone N: a copy right after the task; prints the copy's number.
int edit_clone_task(const std::vector<std::string>& operands);
// --delete N.
int edit_delete_task(const std::vector<std::string>& operands);

// Carries out argv[1] if it is one of the options above; -1 if it is none of them.
int run_task_editing(int argc, char** argv);
