// Stand-ins for the task editing dialogs until they are built: nothing opens, nothing is
// saved.
#include "agent/ui/task_dialogs.h"

bool open_task_properties(MainWindow&, int) {
  return false;
}

void open_new_task(MainWindow&) {}
