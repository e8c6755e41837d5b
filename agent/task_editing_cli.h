// Making and changing tasks without a window, over the same form model and task store
// functions as the dialogs. Each function carries out one mode of the command line in the
// base folder, which is current, and returns the exit status.
#pragma once

struct CommandLine;

// --plugins: the plug-in catalogue, one plug-in a line: file name, two blanks, display name.
int edit_list_plugins(const CommandLine& line);
// --add PLUGIN [TARGET]: adds a task as New Task's OK does; prints its number.
int edit_add_task(const CommandLine& line);
// --show N: the task's name, target and fields as Task Properties shows them.
int edit_show_task(const CommandLine& line);
// --set N [FIELD=VALUE]...: changes the named fields and saves as Task Properties' OK does.
int edit_set_task(const CommandLine& line);
// --clone N: a copy right after the task; prints the copy's number.
int edit_clone_task(const CommandLine& line);
// --delete N.
int edit_delete_task(const CommandLine& line);
