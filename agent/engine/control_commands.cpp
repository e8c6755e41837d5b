// RETURN, DONE, ERROR, MESSAGE and WARNING: the commands that steer the run itself.
#include "agent/engine/commands.h"
#include "agent/engine/launcher.h"
#include "agent/engine/work_files.h"

CommandOutcome run_return_command(CommandContext& context) {
  context.script.close();
  std::string switch_text = "-r" + std::to_string(context.return_counter++);
  if (launch_plugin(context.agent, context.plugin, switch_text, 10, 2, LaunchReport::kHistory) !=
      0) {
    return CommandOutcome::kEnd;
  }
  // The plug-in's next pass: its new script is read from its first line.
  context.script = platform::TextReader(work_files::kStatus);
  return CommandOutcome::kNext;
}

CommandOutcome run_done_command(CommandContext&) {
  return CommandOutcome::kEnd;
}

CommandOutcome run_error_command(CommandContext& context) {
  context.agent.append_history("! " + context.line);
  return CommandOutcome::kEndAsStopped;
}

CommandOutcome run_message_command(CommandContext& context) {
  // The keyword's last letter becomes a blank: "MESSAGE text" shows as "  text".
  std::string shown = context.line;
  shown[6] = ' ';
  context.agent.append_history(shown.substr(6));
  return CommandOutcome::kNext;
}

CommandOutcome run_warning_command(CommandContext& context) {
  context.agent.append_history("! " + context.line);
  return CommandOutcome::kNext;
}
