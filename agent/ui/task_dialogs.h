// The task editing dialogs that the main window opens: Task Properties and New Task. Each is
// modal to the main window, which gives them the agent and the plug-in catalogue.
#pragma once

class MainWindow;

// Task Properties for the task at `position`. True when the dialog ended with the task
// saved; false when it was cancelled or the task could not be saved.
bool open_task_properties(MainWindow& window, int position);

// The New Task dialog: the user picks a plug-in and a task is added for it.
void open_new_task(MainWindow& window);
