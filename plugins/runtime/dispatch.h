// The plug-in's main program: one switch per start, answered through the work files.
#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace plugin {

// What a plug-in says about itself.
struct PluginTexts {
  std::string_view display_name;  // "-n", written without a line end
  std::string_view about;         // "-a"
  std::string_view banner;        // printed when started without a switch it answers
  std::string_view form;          // "-p": default task name, then the form definition
  std::string_view error_line;    // "-e", written without a line end
};

// A plug-in's passes: steps[0] answers "-s", steps[k] answers "-r" with k - 1. Each step
// writes its own status.out and returns false if it could not write a work file.
// `read_settings` runs before every step.
struct PluginProgram {
  PluginTexts texts;
  std::function<void()> read_settings;
  std::span<const std::function<bool()>> steps;
};

// Looks at the first argument only, compared exactly, and answers it. Returns the exit
// status: 1 if a work file could not be written (a message says which on standard error),
// else 0. The agent itself judges a run by the work files alone.
int run_plugin(int argc, const char* const* argv, const PluginProgram& program);

}  // namespace plugin
