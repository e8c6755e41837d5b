// Starting another program and waiting for it. A started program runs in `folder` as its
// own process group, with no standard input and its output sent where the caller says (or
// discarded); it keeps no other file of ours open. A ChildProcess that goes out of scope while its
// program still runs ends the whole group, so nothing of an abandoned program keeps writing;
// once the program has ended, what it left running in its group is ended too. The program is
// killed when the thread that started it ends (an agent that was killed leaves no plug-in
// behind); what the program itself started is not.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Splits an argument string into words as a command line is split: blanks separate words,
// double quotes group blanks into a word and are removed; backslashes are literal except
// before a double quote (2n backslashes and a quote give n backslashes and a grouping quote;
// 2n+1 give n backslashes and a literal quote).
std::vector<std::string> split_command_line(std::string_view arguments);

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts `program` (a path) with `arguments` in `folder`, its standard output and error
  // going to `output_fd` (discarded if -1). False if it can't be started.
  [[nodiscard]] bool start(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& folder, int output_fd = -1);

  // Waits at most `milliseconds` for the program to end. True once it has ended (and the
  // rest of its group with it).
  bool wait_for(int milliseconds);

  bool running() const { return pid_ > 0 && !ended_; }
  // Once ended: the wait status (as waitpid gives it).
  int wait_status() const { return wait_status_; }

  // Ends the program's whole process group and collects it.
  void end();

 private:
  // waitpid with `options`; true once the program has ended and is collected.
  bool collect(int options);

  pid_t pid_ = -1;
  int pidfd_ = -1;
  bool ended_ = false;
  int wait_status_ = 0;
};

// Ends the process group of every program started and still running, at once. Safe in a
// signal handler: for a program that has to die right now, not to leave anything behind.
void end_running_programs_now();

}  // namespace platform
