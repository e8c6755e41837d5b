// The headless scheduler (`Pelliver --scheduler`): keeps the daily timer without a window,
// so that a machine without a desktop runs its tasks at the chosen time.
#pragma once

#include "agent/engine/agent.h"
#include "agent/engine/scheduler.h"

struct CommandLine;

struct SchedulerLoopOptions {
  int tick_ms = kClockTickMs;
  Clock clock = read_local_clock;
};

// Checks the clock now and then every tick, from the timer settings in `agent`; when the
// timer fires, runs every task of settings.dat in turn and hangs up a connection dialled
// meanwhile. Returns when Stop is requested (the front end's pump sets it): at once while
// waiting, after the current task has stopped during a run.
void run_scheduler(Agent& agent, const SchedulerLoopOptions& options = {});

// --scheduler: run_scheduler in the base folder with the stored timer settings, the history
// on standard output, until Ctrl-C, SIGTERM or SIGHUP.
int run_scheduler_mode(const CommandLine& line);
