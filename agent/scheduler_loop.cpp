// The headless scheduler's loop.
#include "agent/scheduler_loop.h"

#include <algorithm>

#include "agent/command_line.h"
#include "agent/config/settings_store.h"
#include "agent/engine/base_folder_lock.h"
#include "agent/engine/hotsync.h"
#include "agent/engine/task_runner.h"
#include "agent/engine/task_store.h"
#include "agent/headless_front_end.h"
#include "agent/headless_runner.h"
#include "agent/net/dial_up.h"
#include "platform/locale_time.h"

namespace {

// Stop ends a wait within this many milliseconds.
constexpr int kWaitSliceMs = 100;

// Every task in turn, as Run All does; false once the user has stopped. While another
// agent runs tasks in the base folder it waits for it to finish, so the day's run is
// late rather than lost; Ctrl-C or SIGTERM during that wait ends the scheduler.
bool run_every_task(Agent& agent) {
  BaseFolderLock lock(BaseFolderLock::Wait::kYes, [&agent] {
    agent.pump_messages(0);
    return !agent.stop_requested;
  });
  if (!lock.held()) {
    if (agent.stop_requested) return false;
    agent.message_box("Pelliver", lock.refusal(agent.base_folder));
    return true;
  }
  int count = static_cast<int>(load_task_list().size());
  agent.stop_requested = false;
  for (int position = 0; position < count && !agent.stop_requested; ++position) {
    if (run_task(agent, position) == TaskOutcome::kAborted) break;
  }
  hang_up(agent.net());
  return !agent.stop_requested;
}

}  // namespace

void run_scheduler(Agent& agent, const SchedulerLoopOptions& options) {
  Scheduler scheduler(options.clock);
  scheduler.check_clock(agent);
  agent.stop_requested = false;
  while (true) {
    for (int waited = 0; waited < options.tick_ms && !agent.stop_requested;
         waited += kWaitSliceMs) {
      agent.pump_messages(std::min(kWaitSliceMs, options.tick_ms - waited));
    }
    agent.pump_messages(0);
    if (agent.stop_requested) return;
    if (scheduler.check_clock(agent) && !run_every_task(agent)) return;
  }
}

int run_scheduler_mode(const CommandLine&) {
  if (!task_store_present()) return kExitFailure;
  platform::use_user_locale_for_time();
  HeadlessFrontEnd front;
  Agent agent(front);
  front.attach(&agent);
  // The timer settings are read once, never written.
  load_settings(agent.settings);
  // As with --run-all: that no Palm Desktop was found matters only to a task naming a user.
  front.hold_messages(true);
  (void)find_palm_users(agent);
  front.hold_messages(false);
  for (const std::string& target : load_task_targets()) {
    if (targets_palm_user(target)) {
      front.show_held_messages();
      break;
    }
  }
  load_dialup_module(agent.net());
  run_scheduler(agent);
  return kExitSuccess;
}
