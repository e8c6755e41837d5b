// The headless runner's modes.
#include "agent/headless_runner.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "agent/command_line.h"
#include "agent/config/settings_store.h"
#include "agent/engine/agent.h"
#include "agent/engine/base_folder_lock.h"
#include "agent/engine/hotsync.h"
#include "agent/engine/task_runner.h"
#include "agent/engine/task_store.h"
#include "agent/headless_front_end.h"
#include "agent/net/dial_up.h"
#include "platform/locale_time.h"

bool targets_palm_user(std::string_view target) {
  return !target.empty() && target.find_first_of("/\\") == std::string_view::npos;
}

namespace {

// Runs the task at `only`, or every task in turn when it is -1; stops after a task the user
// stopped.
int run_tasks(int only) {
  if (!task_store_present()) return kExitFailure;
  platform::use_user_locale_for_time();
  HeadlessFrontEnd front;
  Agent agent(front);
  front.attach(&agent);
  // The settings are read, never written: the headless runner changes none.
  load_settings(agent.settings);

  const std::vector<std::string> targets = load_task_targets();
  const int count = static_cast<int>(targets.size());
  if (only >= count) {
    std::fprintf(stderr, "Pelliver: there is no task %d\n", only);
    return kExitUsage;
  }
  const int first = only >= 0 ? only : 0;
  const int last = only >= 0 ? only : count - 1;

  BaseFolderLock lock(BaseFolderLock::Wait::kNo);
  if (!lock.held()) {
    std::fprintf(stderr, "Pelliver: %s\n", lock.refusal(agent.base_folder).c_str());
    return lock.busy() ? kExitBaseFolderBusy : kExitFailure;
  }

  // Palm Desktop's users, so that a target can name one. Without a Palm folder the tasks
  // still run, their targets then folders; that none was found matters only to a task that
  // names a user, so cron mails nobody about it for folder targets.
  front.hold_messages(true);
  (void)find_palm_users(agent);
  front.hold_messages(false);
  for (int position = first; position <= last; ++position) {
    if (targets_palm_user(targets[position])) {
      front.show_held_messages();
      break;
    }
  }
  load_dialup_module(agent.net());

  bool all_complete = true;
  for (int position = first; position <= last && !HeadlessFrontEnd::stop_signalled(); ++position) {
    if (run_task(agent, position) != TaskOutcome::kComplete) all_complete = false;
    if (front.take_error_written()) all_complete = false;
    if (agent.stop_requested) break;
  }
  // A connection dialled during the runs ends with them.
  hang_up(agent.net());
  if (HeadlessFrontEnd::stop_signalled()) all_complete = false;
  return all_complete ? kExitSuccess : kExitFailure;
}

}  // namespace

bool task_store_present() {
  std::error_code error;
  if (std::filesystem::is_regular_file(kSettingsFile, error)) return true;
  const std::string path = (std::filesystem::current_path(error) / kSettingsFile).string();
  std::fprintf(stderr, "Pelliver: no tasks: %s does not exist\n", path.c_str());
  return false;
}

int run_list(const CommandLine&) {
  if (!task_store_present()) return kExitFailure;
  for (const std::string& entry : load_task_list()) std::puts(entry.c_str());
  return kExitSuccess;
}

int run_one_task(const CommandLine& line) {
  return run_tasks(line.task_number);
}

int run_all_tasks(const CommandLine&) {
  return run_tasks(-1);
}
