// File names that scripts give (fetch destinations, archives, conversion sources, install
// patterns) are names inside `work`. One check for all commands: a name that is absolute
// or has a `..` component would reach outside `work` and is refused, and so is one that
// reaches outside through a link among its existing components.
#pragma once

#include <string>
#include <string_view>

#include "agent/engine/agent.h"

// The history line for a refused name.
std::string refused_work_file_line(std::string_view name);

// Gives `path` = "work\<name>" and returns true, or, for a name that leaves `work`, appends
// the refusal line to the history and returns false; the command then ends the run as
// stopped.
[[nodiscard]] bool resolve_work_file(Agent& agent, std::string_view name, std::string& path);
