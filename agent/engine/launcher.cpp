// The launcher. The time-out counts from the program's start; a program that times out or
// is abandoned on Stop is ended with its whole process group, so nothing of an old run keeps
// writing into `work`. The settling time is for a program that is still running when its
// file appears; once it has ended its files are complete and there is nothing to wait for.
#include "agent/engine/launcher.h"
#include "agent/engine/work_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/paths.h"
#include "platform/process.h"

namespace {

// How often the wait looks at the front end's input.
constexpr int kPumpSliceMs = 50;

void report_failure(Agent& agent, LaunchReport report, const std::string& caption,
                    const std::string& text) {
  if (report == LaunchReport::kMessageBox) {
    agent.message_box(caption, text);
  } else {
    agent.append_history(text);
  }
  agent.set_status("");
}

// The programs log, opened for one program's part; closed when it goes out of scope. A log
// that can't be opened costs only the output.
class ProgramsLogPart {
 public:
  explicit ProgramsLogPart(const std::string& command_line) {
    fd_ = open(work_files::kProgramsLog, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    write_line("== " + command_line);
  }
  ~ProgramsLogPart() {
    if (fd_ >= 0) close(fd_);
  }
  ProgramsLogPart(const ProgramsLogPart&) = delete;
  ProgramsLogPart& operator=(const ProgramsLogPart&) = delete;

  int fd() const { return fd_; }

  // How the program ended, when that is worth knowing.
  void note_end(const platform::ChildProcess& child) {
    const int status = child.wait_status();
    if (child.running()) {
      write_line("== ended by the agent while still running");
    } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
      write_line("== exit status " + std::to_string(WEXITSTATUS(status)));
    } else if (WIFSIGNALED(status)) {
      write_line("== ended by signal " + std::to_string(WTERMSIG(status)));
    }
  }

 private:
  void write_line(const std::string& line) {
    if (fd_ < 0) return;
    std::string text = line + "\n";
    if (write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      // A full disk loses the log, not the run.
    }
  }

  int fd_ = -1;
};

// A folder is no output file, though Linux would open it for reading.
bool file_readable(std::string_view path) {
  std::string native = platform::native_path(path);
  struct stat info;
  return stat(native.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         access(native.c_str(), R_OK) == 0;
}

// Keeps the front end alive for the settling time or until the program ends, whichever
// comes first.
void settle(Agent& agent, platform::ChildProcess& child, bool ended, uint32_t settle_ms) {
  const uint32_t start = agent.tick_count();
  while (!ended) {
    const uint32_t waited = agent.tick_count() - start;
    if (waited >= settle_ms) break;
    ended = child.wait_for(static_cast<int>(std::min<uint32_t>(kPumpSliceMs, settle_ms - waited)));
    agent.pump_messages(0);
  }
}

}  // namespace

int launch_program(Agent& agent, std::string_view folder, std::string_view program,
                   std::string_view arguments, std::string_view expected_file, int timeout_seconds,
                   int settle_halfseconds, LaunchReport report) {
  if (!agent.base_folder.empty() && chdir(agent.base_folder.c_str()) != 0) {
    // The base folder is gone; the start below fails and says so.
  }
  agent.stop_requested = false;
  agent.set_status("Calling " + std::string(program));
  if (!expected_file.empty()) unlink(platform::native_path(expected_file).c_str());

  std::string shown = std::string(folder) + "\\" + std::string(program);
  if (agent.verbose()) agent.append_history(">Calling " + shown + " " + std::string(arguments));

  // A program name comes from stored tasks and scripts: it must name a file inside `folder`.
  ProgramsLogPart log(shown + " " + std::string(arguments));
  platform::ChildProcess child;
  bool started = platform::is_plain_file_name(program) &&
                 child.start(agent.base_folder + "/" + platform::native_path(folder) + "/" +
                                 std::string(program),
                             platform::split_command_line(arguments),
                             agent.base_folder + "/" + work_files::kFolder, log.fd());
  if (!started) {
    report_failure(agent, report, "Error Launching program or plug-in",
                   "! ERROR: Couldn't find or launch '" + shown + "'");
    return -1;
  }

  const uint32_t start = agent.tick_count();
  const uint32_t timeout_ms = static_cast<uint32_t>(timeout_seconds) * 1000u;
  bool ended = false;
  while (true) {
    ended = child.wait_for(kPumpSliceMs);
    agent.pump_messages(0);
    if (agent.stop_requested) {
      log.note_end(child);
      agent.set_status("");
      return -1;
    }
    if (ended || agent.tick_count() - start >= timeout_ms) break;
  }
  log.note_end(child);
  agent.set_status("");
  // A program with nothing to leave behind succeeds by ending; one still running at its
  // time-out (an archive that unpacks for ever) has failed.
  if (expected_file.empty() && ended) return 0;
  if (!expected_file.empty() && file_readable(expected_file)) {
    settle(agent, child, ended, static_cast<uint32_t>(settle_halfseconds) * 500u);
    return 0;
  }
  // The program ran but left no result: what it printed may say why.
  if (report == LaunchReport::kHistory) {
    agent.front.program_failed(agent.base_folder + "/" + work_files::kProgramsLog);
  }
  if (!ended) {
    report_failure(agent, report, "ERROR: couldn't launch program or plug-in",
                   "! ERROR: " + std::string(program) + " timed out");
  } else {
    report_not_generated(agent, expected_file, report);
  }
  return -1;
}

void report_not_generated(Agent& agent, std::string_view expected_file, LaunchReport report) {
  report_failure(agent, report, "! ERROR: couldn't launch program or plug-in",
                 "! ERROR: " + std::string(expected_file) + " not generated");
}

int launch_plugin(Agent& agent, std::string_view plugin, std::string_view switch_text,
                  int timeout_seconds, int settle_halfseconds, LaunchReport report) {
  return launch_program(agent, "plugins", plugin, switch_text, work_files::kStatus, timeout_seconds,
                        settle_halfseconds, report);
}
