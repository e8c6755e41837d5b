// UNZIP and the MAKE commands: unpacking a fetched archive and turning a text a plug-in
// wrote into a Palm database in the task's target, each through a program in `tools`.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "agent/engine/commands.h"
#include "agent/engine/hotsync.h"
#include "agent/engine/launcher.h"
#include "agent/engine/work_files.h"
#include "agent/engine/work_path.h"
#include "agent/engine/zip_listing.h"
#include "platform/file_writer.h"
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

// True if `path` is a link: the tools open their sources by name and would follow it.
bool is_link(const std::string& path) {
  struct stat info;
  return lstat(platform::native_path(path).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Makes work/ziptmp a folder of its own: a link a plug-in put in its place is removed, so
// that unzip can't write through it.
void make_unzip_folder() {
  struct stat info;
  if (lstat(work_files::kUnzipFolder, &info) == 0 && !S_ISDIR(info.st_mode)) {
    unlink(work_files::kUnzipFolder);
  }
  std::error_code error;
  std::filesystem::create_directory(work_files::kUnzipFolder, error);
}

// An archive may hold links ("news.pdb -> ~/.ssh/id_rsa") and special files; whatever is
// not a regular file or a folder is removed from work/ziptmp before a later command could
// read through it, and each is named in the history.
void remove_unpacked_links(Agent& agent) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::vector<fs::path> removed;
  for (fs::recursive_directory_iterator entry(work_files::kUnzipFolder, error), end;
       !error && entry != end; entry.increment(error)) {
    const fs::file_status status = entry->symlink_status(error);
    if (!error && !fs::is_regular_file(status) && !fs::is_directory(status)) {
      removed.push_back(entry->path());
    }
  }
  for (const fs::path& path : removed) {
    fs::remove(path, error);
    const std::string shown = std::string(work_files::kUnzipFolderName) + "\\" +
                              path.lexically_relative(work_files::kUnzipFolder).string();
    agent.append_history("! WARNING: Not a regular file, removed: " + shown);
  }
}

// The unpacked size an archive may list, from the setting.
uint64_t unzip_limit(const Agent& agent) {
  const int32_t setting = agent.settings.unzip_max_bytes;
  return static_cast<uint64_t>(setting > 0 ? setting : kDefaultUnzipMaxBytes);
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
  if (is_link(source_path)) {
    agent.append_history(refused_tool_file_line(source));
    return CommandOutcome::kEndAsStopped;
  }
  const std::string output =
      output_path_for_tool(agent, make_output_path(agent, context.target, name));
  agent.append_history(std::string(tool.making) + name + "...");
  // The source is relative to `work`, the tools' current folder.
  const std::string arguments = source + " \"" + output + "\" \"" + name + "\" " + extra;
  const int launched =
      launch_program(agent, "tools", tool.program, arguments, output, kToolTimeoutSeconds,
                     kToolSettleHalfseconds, LaunchReport::kHistory);
  // The tool has ended by now, by itself or ended at its time-out; a database it had not
  // finished must not stay in the install folder.
  std::remove(platform::native_path(platform::partial_path(output)).c_str());
  if (launched != 0) return CommandOutcome::kEnd;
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
  make_unzip_folder();
  agent.append_history("  Unzipping files...");
  // An archive bomb lists its members' true sizes; unzip would write them all.
  const std::optional<uint64_t> listed = zip_listed_size(platform::native_path(archive_path));
  if (listed && *listed > unzip_limit(agent)) {
    agent.append_history("! ERROR: Archive " + archive + " would unpack to " +
                         std::to_string(*listed) + " bytes");
    return CommandOutcome::kEnd;
  }
  // -o: overwrite without asking; -j: drop the archive's folder names; all into work/ziptmp.
  // With nothing to expect, the step is done when unzip ends; one still unpacking at its
  // time-out has failed.
  if (launch_program(agent, "tools", "unzip.exe",
                     "-o -j \"" + archive + "\" -d " + std::string(work_files::kUnzipFolderName),
                     "", kToolTimeoutSeconds, 0, LaunchReport::kHistory) != 0) {
    remove_unpacked_links(agent);
    return CommandOutcome::kEnd;
  }
  remove_unpacked_links(agent);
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
