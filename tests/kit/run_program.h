// Running a real program from a test: its standard input given, its output, errors and exit
// status collected.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace kit {

struct RunOptions {
  std::filesystem::path folder{};                          // working folder; empty: the current one
  std::vector<std::pair<std::string, std::string>> env{};  // set in the program's environment
  std::string input{};                                     // its whole standard input
  std::filesystem::path program{};  // the file to start when argv[0] is only the name it is given
};

struct Ran {
  std::string out;  // standard output
  std::string err;  // standard error
  int status = -1;  // exit status, or -1 when a signal ended it
};

// Starts argv[0] (found on PATH when it holds no '/') with `argv`, feeds it `options.input`,
// reads both outputs until it closes them and waits for it. Throws std::runtime_error if it
// can't be started or a pipe fails.
Ran run_program(const std::vector<std::string>& argv, const RunOptions& options = {});

// True once the running process `pid` has taken over `signal` with a handler of its own
// (read from /proc), so a test can send it without racing the program's start-up.
bool catches_signal(int pid, int signal);

}  // namespace kit
