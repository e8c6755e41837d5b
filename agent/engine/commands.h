// The commands of a plug-in's script (status.out), looked up by keyword in one table.
// Each handler receives the command's arguments and the task's target, writes its own
// history lines and says how the run goes on.
#pragma once

#include <string>
#include <string_view>

#include "agent/engine/agent.h"
#include "agent/engine/next_token.h"
#include "platform/text_file.h"

enum class CommandOutcome {
  kNext,          // go on with the script's next line
  kEnd,           // end the run with the flags as they are
  kEndAsStopped,  // end the run as stopped by the script ("  Task Stopped")
};

// What a handler works with during one command.
struct CommandContext {
  Agent& agent;
  const std::string& line;       // the whole command line, line end removed
  TokenSplitter& arguments;      // positioned after the keyword
  const std::string& plugin;     // the task's plug-in
  const std::string& target;     // the task's target (its last target line)
  platform::TextReader& script;  // status.out; RETURN reopens it
  int& return_counter;           // RETURN commands executed so far in this run
};

using CommandHandler = CommandOutcome (*)(CommandContext&);

struct Command {
  std::string_view keyword;
  CommandHandler handler;
};

// The handler for an exact, case-sensitive keyword; nullptr for an unknown one.
CommandHandler find_command(std::string_view keyword);

// The control commands, carried out by the runner itself.
CommandOutcome run_return_command(CommandContext& context);
CommandOutcome run_done_command(CommandContext& context);
CommandOutcome run_error_command(CommandContext& context);
CommandOutcome run_message_command(CommandContext& context);
CommandOutcome run_warning_command(CommandContext& context);

// HTTP: a fetch (or a copy of a local file) into `work`.
CommandOutcome run_http_command(CommandContext& context);

// INSTALL: files into the target and the Palm user's install flag.
CommandOutcome run_install_command(CommandContext& context);

// UNZIP and the MAKE commands, through the programs in `tools`.
CommandOutcome run_unzip_command(CommandContext& context);
CommandOutcome run_makedoc_command(CommandContext& context);
CommandOutcome run_makefolio_command(CommandContext& context);
CommandOutcome run_makemeal_command(CommandContext& context);
CommandOutcome run_makepaint_command(CommandContext& context);
