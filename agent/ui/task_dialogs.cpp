// The task editing dialogs as the main window opens them.
#include "agent/ui/task_dialogs.h"

#include <unistd.h>

#include "agent/engine/work_files.h"
#include "agent/ui/main_window.h"
#include "agent/ui/new_task_dialog.h"
#include "agent/ui/task_properties_dialog.h"

// First removes the work file named by work_files::kEdit, ignoring a failure if it is absent. The
// result is the dialog's saved(), so a cancel or a failed save gives false.
bool open_task_properties(MainWindow& window, int position) {
  unlink(work_files::kEdit);
  TaskPropertiesDialog dialog(window.agent(), position, &window);
  dialog.exec();
  return dialog.saved();
}

void open_new_task(MainWindow& window) {
  // The position of the task that run_new_task adds is handed to window.task_dialogs.properties,
  // whose result is returned to run_new_task.
  run_new_task(window.agent(), window.catalogue(), &window, [&window](int position) {
    return window.task_dialogs.properties(window, position);
  });
}
