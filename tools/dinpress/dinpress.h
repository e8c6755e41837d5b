// The Dinpress console tool: turns a restaurant list into a restaurant database.
#pragma once

#include <string>
#include <vector>

namespace dinpress {

// Runs the tool with the command line's words, its own name first; answers to the prompts
// come from standard input, every text goes to standard output. Returns the exit status,
// which is always 0.
[[nodiscard]] int run(const std::vector<std::string>& arguments);

}  // namespace dinpress
