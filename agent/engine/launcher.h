// Starting plug-ins and tools: the one way the agent starts another program. A start runs
// the program in `work`, waits for it under a time-out while the front end stays alive, and
// checks that the expected output file appeared.
#pragma once

#include <string_view>

#include "agent/engine/agent.h"

// How a failed start is reported.
enum class LaunchReport { kHistory, kMessageBox };

// Starts folder\program with `arguments` (one string, split as a command line) in `work`.
// Returns 0 on success, -1 on failure. An empty `expected_file` means none is checked.
[[nodiscard]] int launch_program(Agent& agent, std::string_view folder, std::string_view program,
                                 std::string_view arguments, std::string_view expected_file,
                                 int timeout_seconds, int settle_halfseconds, LaunchReport report);

// launch_program for a plug-in: folder "plugins", expected file "work/status.out".
[[nodiscard]] int launch_plugin(Agent& agent, std::string_view plugin, std::string_view switch_text,
                                int timeout_seconds, int settle_halfseconds, LaunchReport report);

// The launcher's report of an expected file that a program ended without writing; also used
// by callers that find a program's output file empty.
void report_not_generated(Agent& agent, std::string_view expected_file, LaunchReport report);
