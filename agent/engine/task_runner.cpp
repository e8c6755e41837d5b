// One task run and its command loop.
#include "agent/engine/task_runner.h"

#include <sys/stat.h>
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

// Removes what a previous run left for this one to trip over. Links are removed, never
// followed: a `ziptmp` that is a link goes itself, not the files it points at.
void clean_work_folder() {
  struct stat info;
  if (lstat(work_files::kUnzipFolder, &info) == 0 && !S_ISDIR(info.st_mode)) {
    unlink(work_files::kUnzipFolder);
  }
  platform::delete_matching_files(work_files::kRunFiles);
  platform::delete_matching_files(work_files::kUnzipFiles);
  rmdir(work_files::kUnzipFolder);
  unlink(work_files::kParams);
  // The programs log tells about this run only.
  if (truncate(work_files::kProgramsLog, 0) != 0) {
    // None yet: the first program start creates it.
  }
}

struct TaskRecord {
  std::string plugin;
  std::string target;
};

// Reads the record at `position`, checking it and every record before it: a damaged one
// would make the task list and the run count records differently. The number of the first
// damaged record goes to `damaged`.
StoredRecord read_task_for_run(TextReader& store, int position, int& damaged) {
  StoredRecord record;
  for (int i = 0; i <= position; ++i) {
    record = read_task_record(store);
    if (record.lines.empty()) break;  // no such task: the start below fails and says so
    if (!record.intact) {
      damaged = i;
      break;
    }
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
  int damaged = -1;
  const StoredRecord stored = read_task_for_run(store, position, damaged);
  store.close();
  if (damaged >= 0) {
    agent.append_history(damaged_store_line(damaged));
    return TaskOutcome::kNotRun;
  }
  const TaskRecord record{stored.plugin(), stored.target()};
  {
    platform::TextWriter params(work_files::kParams);
    if (!params.is_open()) return TaskOutcome::kNotRun;
    for (const std::string& line : stored.config_block()) params.write(line);
    // A plug-in must not run on part of its settings.
    std::string error;
    if (!params.close(&error)) {
      agent.append_history("! ERROR: " + error);
      return TaskOutcome::kNotRun;
    }
  }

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
