// UNZIP and the MAKE commands: unpacking a fetched archive and turning a text a plug-in
// wrote into a Palm database in the task's target, each through a program in `tools`.
#include <filesystem>

#include "agent/engine/commands.h"
#include "agent/engine/hotsync.h"
#include "agent/engine/launcher.h"
#include "agent/engine/work_files.h"
#include "agent/engine/work_path.h"
#include "platform/paths.h"

namespace {

std::string refused_tool_file_line(std::string_view name) {
  return "! ERROR: File name can't be passed to a tool: " + std::string(name);
}

constexpr int kToolTimeoutSeconds = 60;
constexpr int kToolSettleHalfseconds = 2;  // one second for the file to be complete

struct DatabaseTool {
  std::string_view program;  // in `tools`
  std::string_view making;   // the history line before the database name
};

constexpr DatabaseTool kDocTool{"Lectpress.exe", "  Making Doc "};
constexpr DatabaseTool kFolioTool{"Tabpress.exe", "  Making Folio "};
constexpr DatabaseTool kRestaurantTool{"Dinpress.exe", "  Making Restaurant List "};

// Tools run in `work`, so the output path they are given must not be relative: it is taken
// from the base folder, where the launcher looks for it.
std::string output_path_for_tool(const Agent& agent, const std::string& path) {
  std::string native = platform::native_path(path);
  if (native.starts_with('/') || agent.base_folder.empty()) return native;
  return agent.base_folder + "/" + native;
}

// Names reach the tools as words of a command line. A name the command line would not hand
// over unchanged (a double quote in it, a blank in a word that is not quoted, a backslash
// before the closing quote) would name another file than the one checked: "."."/x arrives
// as ../x, and a blank would shift the output path into the place of another argument.
// Such a name is refused, and the run ends as for a name outside `work`.
bool passes_unchanged(Agent& agent, std::string_view name, bool quoted) {
  const bool unchanged =
      name.find('"') == std::string_view::npos &&
      (quoted ? !name.ends_with('\\') : name.find_first_of(" \t") == std::string_view::npos);
  if (!unchanged) agent.append_history(refused_tool_file_line(name));
  return unchanged;
}

CommandOutcome run_database_tool(CommandContext& context, const DatabaseTool& tool) {
  Agent& agent = context.agent;
  const std::string source = context.arguments.next_token();
  const std::string name = context.arguments.next_token();
  const std::string extra = context.arguments.next_token();
  std::string source_path;
  if (!target_given(agent, context.target) || !resolve_work_file(agent, source, source_path) ||
      !passes_unchanged(agent, source, false)) {
    return CommandOutcome::kEndAsStopped;
  }
  const std::string output =
      output_path_for_tool(agent, make_output_path(agent, context.target, name));
  agent.append_history(std::string(tool.making) + name + "...");
  // The source is relative to `work`, the tools' current folder.
  const std::string arguments = source + " \"" + output + "\" \"" + name + "\" " + extra;
  if (launch_program(agent, "tools", tool.program, arguments, output, kToolTimeoutSeconds,
                     kToolSettleHalfseconds, LaunchReport::kHistory) != 0) {
    return CommandOutcome::kEnd;
  }
  // The database is already where HotSync takes it from. A folder target has no flag to
  // raise; a failure has said what it needs to.
  (void)mark_user_for_install(agent, context.target);
  return CommandOutcome::kNext;
}

}  // namespace

CommandOutcome run_unzip_command(CommandContext& context) {
  Agent& agent = context.agent;
  const std::string archive = context.arguments.next_token();
  std::string archive_path;
  if (!resolve_work_file(agent, archive, archive_path) || !passes_unchanged(agent, archive, true)) {
    return CommandOutcome::kEndAsStopped;
  }
  std::error_code error;
  std::filesystem::create_directory(work_files::kUnzipFolder, error);
  agent.append_history("  Unzipping files...");
  // -o: overwrite without asking; -j: drop the archive's folder names; all into work/ziptmp.
  // With nothing to expect, the step is done when unzip ends or its time is up.
  if (launch_program(agent, "tools", "unzip.exe",
                     "-o -j \"" + archive + "\" -d " + std::string(work_files::kUnzipFolderName),
                     "", kToolTimeoutSeconds, 0, LaunchReport::kHistory) != 0) {
    return CommandOutcome::kEnd;
  }
  return CommandOutcome::kNext;
}

CommandOutcome run_makedoc_command(CommandContext& context) {
  return run_database_tool(context, kDocTool);
}

CommandOutcome run_makefolio_command(CommandContext& context) {
  return run_database_tool(context, kFolioTool);
}

CommandOutcome run_makemeal_command(CommandContext& context) {
  return run_database_tool(context, kRestaurantTool);
}

CommandOutcome run_makepaint_command(CommandContext& context) {
  Agent& agent = context.agent;
  if (!target_given(agent, context.target)) return CommandOutcome::kEndAsStopped;
  // The image database "Images" is built elsewhere; only the user's flag is raised.
  agent.append_history("  Making Image Dbase...");
  (void)mark_user_for_install(agent, context.target);
  return CommandOutcome::kNext;
}
