// Opening a stored task for editing and saving it again: the steps Task Properties takes on
// opening and on OK, shared with the command line's editing.
#pragma once

#include <string>

#include "agent/config/task_form.h"
#include "agent/engine/agent.h"

// A task as its editors hold it.
struct EditedTask {
  std::string plugin;  // the plug-in's file name, the TASK line's third word
  std::string target;  // the last of the record's target lines, as the runner takes it
  TaskForm form;       // the CONFIG block: the name and the groups
};

// Reads the record at `position` from settings.dat. False, with `task` empty, if the file
// or the record is missing.
[[nodiscard]] bool load_task(int position, EditedTask& task);

// Saves `task` at `position` as OK does: save_task with the target, the name and
// write_form's lines; a saved target becomes the `clipping_target` setting. True when the
// task counts as saved.
[[nodiscard]] bool save_edited_task(Agent& agent, int position, const EditedTask& task);
