// The headless runner: lists and runs tasks without a display, for cron, systemd units and
// tests. Each function carries out one mode of the command line in the base folder, which
// is current, and returns the exit status.
#pragma once

#include <string_view>

struct CommandLine;

// A target with a folder separator is a folder path; any other names a Palm user.
bool targets_palm_user(std::string_view target);

// --list: the task list entries, one a line.

int run_list(const CommandLine& line);
// --run N.
int run_one_task(const CommandLine& line);
// --run-all.
int run_all_tasks(const CommandLine& line);

// True if the base folder has tasks to run; otherwise says so on standard error. Every mode
// that lists or runs tasks starts with it (a cron job in the wrong folder must not pass).
[[nodiscard]] bool task_store_present();
