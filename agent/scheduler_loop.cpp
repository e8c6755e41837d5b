// The headless scheduler's loop.
#include "agent/scheduler_loop.h"

#include <algorithm>

#include "agent/engine/task_runner.h"
#include "agent/engine/task_store.h"
#include "agent/net/dial_up.h"

namespace {

// Stop ends a wait within this many milliseconds.
constexpr int kWaitSliceMs = 100;

// Every task in turn, as Run All does; false once the user has stopped.
bool run_all_tasks(Agent& agent) {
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
    if (scheduler.check_clock(agent) && !run_all_tasks(agent)) return;
  }
}
