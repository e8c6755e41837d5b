// The keyword table of the script commands.
#include "agent/engine/commands.h"

#include <array>

namespace {

// Maps each of the 12 keywords to its handler.
constexpr std::array kCommands = {
    Command{"RETURN", run_return_command},     Command{"DONE", run_done_command},
    Command{"ERROR", run_error_command},       Command{"MESSAGE", run_message_command},
    Command{"WARNING", run_warning_command},   Command{"HTTP", run_http_command},
    Command{"INSTALL", run_install_command},   Command{"UNZIP", run_unzip_command},
    Command{"MAKEDOC", run_makedoc_command},   Command{"MAKEFOLIO", run_makefolio_command},
    Command{"MAKEMEAL", run_makemeal_command}, Command{"MAKEPAINT", run_makepaint_command},
};

}  // namespace

CommandHandler find_command(std::string_view keyword) {
  for (const Command& command : kCommands) {
    // Matching is exact and case-sensitive, and the first matching entry wins.
    if (command.keyword == keyword) return command.handler;
  }
  // Returns nullptr for any keyword not in the table.
  return nullptr;
}
