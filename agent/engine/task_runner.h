// The task runner: prepares `work`, hands the task's form to its plug-in and carries out the
// plug-in's scripts, starting it again on every RETURN, until the script ends, a command
// fails or the user presses Stop.
#pragma once

#include "agent/engine/agent.h"

// How a run ended, as its closing history line says.
enum class TaskOutcome {
  kNotRun,    // the task or its plug-in could not be started: no closing line
  kComplete,  // "  Task Complete"
  kStopped,   // "  Task Stopped": the script ended it with an error
  kAborted,   // "  Task Aborted": the user pressed Stop
};

// Runs the task at `position`. Afterwards `agent.stop_requested` tells whether the user
// stopped it, so that running all tasks can stop too.
TaskOutcome run_task(Agent& agent, int position);
