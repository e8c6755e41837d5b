// One task run and its command loop.
#include "agent/engine/task_runner.h"

#include <unistd.h>

#include <ctime>

#include "agent/engine/commands.h"
#include "agent/engine/launcher.h"
#include "agent/engine/task_store.h"
#include "agent/engine/work_files.h"
#include "platform/locale_time.h"
#include "platform/text_file.h"
#include "platform/wildcard.h"

namespace {

using platform::kAgentLineBuffer;
using platform::TextReader;

// Removes what a previous run left for this one to trip over.
void clean_work_folder() {
  platform::delete_matching_files(work_files::kRunFiles);
  platform::delete_matching_files(work_files::kUnzipFiles);
  rmdir(work_files::kUnzipFolder);
  unlink(work_files::kParams);
  // The programs log tells about this run only.
  if (truncate(work_files::kProgramsLog, 0) != 0) {
    // None yet: the first program start creates it.
  }
}

// The third word of the TASK line: the plug-in's file name.
std::string plugin_of_task_line(const std::string& line) {
  TokenSplitter words(line);
  words.next_token();
  words.next_token();
  return words.next_token();
}

struct TaskRecord {
  std::string plugin;
  std::string target;
};

// Reads the record at `position`, copying its CONFIG block to params.in.
TaskRecord read_task_for_run(TextReader& store, platform::TextWriter& params, int position) {
  for (int i = 0; i < position; ++i) copy_task_record(store, nullptr);
  TaskRecord record;
  std::string line;
  read_store_piece(store, line);
  record.plugin = plugin_of_task_line(line);
  read_store_piece(store, line);
  int targets = parse_count(line);
  for (int i = 0; i < targets && read_store_piece(store, line); ++i) {
    record.target = platform::strip_line_end(std::string_view(line));
  }
  read_store_piece(store, line);
  int block_lines = parse_count(line);
  for (int i = 0; i < block_lines && read_store_piece(store, line); ++i) {
    params.write(line);
  }
  return record;
}

}  // namespace

TaskOutcome run_task(Agent& agent, int position) {
  clean_work_folder();
  std::time_t now = std::time(nullptr);
  agent.append_history("");
  agent.append_history(">Starting Task #" + std::to_string(position) + " on " +
                       platform::format_short_date(now) + " at " +
                       platform::format_time_of_day(now) + "...");

  TextReader store(kSettingsFile);
  if (!store.is_open()) return TaskOutcome::kNotRun;
  TaskRecord record;
  {
    platform::TextWriter params(work_files::kParams);
    if (!params.is_open()) return TaskOutcome::kNotRun;
    record = read_task_for_run(store, params, position);
    // A plug-in must not run on part of its settings.
    std::string error;
    if (!params.close(&error)) {
      agent.append_history("! ERROR: " + error);
      return TaskOutcome::kNotRun;
    }
  }
  store.close();

  int return_counter = 0;
  if (launch_plugin(agent, record.plugin, "-s", 10, 2, LaunchReport::kHistory) != 0) {
    return TaskOutcome::kNotRun;
  }

  bool stopped_by_script = false;
  TextReader script(work_files::kStatus);
  std::string line;
  while (script.is_open() && script.read_line(line, kAgentLineBuffer)) {
    TokenSplitter arguments(line);
    std::string keyword = arguments.next_token();
    // A line without a word is no command at all.
    if (keyword.empty()) continue;
    if (agent.verbose()) agent.append_history(" " + line);
    if (agent.stop_requested) break;

    CommandContext context{agent,         line,   arguments,     record.plugin,
                           record.target, script, return_counter};
    CommandHandler handler = find_command(keyword);
    if (!handler) {
      agent.append_history("! WARNING: Unknown command " + keyword);
      continue;
    }
    CommandOutcome outcome = handler(context);
    if (outcome == CommandOutcome::kEndAsStopped) stopped_by_script = true;
    if (outcome != CommandOutcome::kNext) break;
  }
  script.close();

  TaskOutcome outcome = stopped_by_script      ? TaskOutcome::kStopped
                        : agent.stop_requested ? TaskOutcome::kAborted
                                               : TaskOutcome::kComplete;
  agent.append_history(outcome == TaskOutcome::kStopped   ? "  Task Stopped"
                       : outcome == TaskOutcome::kAborted ? "  Task Aborted"
                                                          : "  Task Complete");
  return outcome;
}
