// INSTALL: copies files a plug-in left in `work` into the task's target, named after their
// database headers, and raises the Palm user's install flag.
#include "agent/engine/commands.h"
#include "agent/engine/hotsync.h"
#include "agent/engine/work_path.h"

CommandOutcome run_install_command(CommandContext& context) {
  Agent& agent = context.agent;
  const std::string pattern = context.arguments.next_token();
  std::string source;
  if (!target_given(agent, context.target) || !resolve_work_file(agent, pattern, source)) {
    return CommandOutcome::kEndAsStopped;
  }
  install_files(agent, make_output_path(agent, context.target, ""), source, true);
  // A folder target has no flag to raise; a failure has said what it needs to.
  (void)mark_user_for_install(agent, context.target);
  return CommandOutcome::kNext;
}
