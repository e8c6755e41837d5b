// Pelliver's command line, read as GNU programs read theirs. One table holds every option:
// each mode (what this start of Pelliver does) is one row with its operands, its help line
// and the function that carries it out; no mode means the window program.
#pragma once

#include <string>
#include <vector>

// Exit statuses of every mode.
inline constexpr int kExitSuccess = 0;
// A task failed, was stopped or aborted; or there is nothing to run.
inline constexpr int kExitFailure = 1;
// A bad command line.
inline constexpr int kExitUsage = 2;
// Another Pelliver is running tasks in the base folder (EX_TEMPFAIL: try again later).
inline constexpr int kExitBaseFolderBusy = 75;

struct CommandLine;

// One row of the option table.
struct OptionRow {
  const char* name;        // "--run"
  char short_name;         // 'h' for -h, or 0
  int min_operands;        // the words that follow the option
  int max_operands;        // -1: any number
  const char* operands;    // as --help shows them: "N", "PLUGIN [TARGET]"
  const char* needs;       // what a missing first operand is called: "a task number"
  bool task_number_first;  // the first operand is a task position
  const char* help;        // one line for --help
  // Carries the mode out in the base folder (already current); returns the exit status.
  // The reader answers --base, --help and --version itself.
  int (*run)(const CommandLine&);
};

struct CommandLine {
  const OptionRow* mode = nullptr;  // nullptr: the window program
  std::vector<std::string> operands;
  int task_number = -1;  // the first operand, for modes that take a task number
  std::string base;      // --base DIR, empty if not given
  int argc = 0;          // main's arguments, for the window's toolkit
  char** argv = nullptr;
};

// Reads main's arguments into `line`. Returns -1 when the program goes on with the mode;
// otherwise the exit status to end with, after --help or --version was answered or a bad
// command line was named on standard error.
[[nodiscard]] int read_command_line(int argc, char** argv, CommandLine& line);

// Makes the base folder current: --base DIR, else $PELLIVER_HOME, else the current folder.
// False, said on standard error, if it can't be entered.
[[nodiscard]] bool enter_base_folder(const CommandLine& line);
