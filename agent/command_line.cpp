// The option table and its reader.
#include "agent/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "agent/headless_runner.h"
#include "agent/scheduler_loop.h"
#include "agent/task_editing_cli.h"

namespace {

// Rows with no `run` function that the reader answers itself.
int answer_base(const CommandLine&) {
  // These three functions are markers. read_command_line recognises the --base, --help and
  // --version rows by comparing `run` with their addresses, and answers those rows before any of
  // them can become `line.mode`.
  return -1;
}
int answer_help(const CommandLine&) {
  return -1;
}
int answer_version(const CommandLine&) {
  return -1;
}

// Every option, in the order --help lists them.
const OptionRow kOptions[] = {
    {"--list", 0, 0, 0, "", "", false, "print the task list", run_list},
    {"--run", 0, 1, 1, "N", "a task number", true, "run task N (counted from 0)", run_one_task},
    {"--run-all", 0, 0, 0, "", "", false, "run every task in turn", run_all_tasks},
    {"--scheduler", 0, 0, 0, "", "", false,
     "run all tasks daily at the timer's time (set in the window)",
     run_scheduler_mode},
    {"--plugins", 0, 0, 0, "", "", false, "list the plug-ins: file name, display name",
     edit_list_plugins},
    {"--add", 0, 1, 2, "PLUGIN [TARGET]", "a plug-in", false,
     "add a task for PLUGIN; prints its number", edit_add_task},
    {"--show", 0, 1, 1, "N", "a task number", true, "show task N's name, target and fields",
     edit_show_task},
    {"--set", 0, 1, -1, "N [FIELD=VALUE]...", "a task number", true,
     "change task N's fields and save it", edit_set_task},
    {"--clone", 0, 1, 1, "N", "a task number", true, "copy task N; prints the copy's number",
     edit_clone_task},
    {"--delete", 0, 1, 1, "N", "a task number", true, "delete task N", edit_delete_task},
    {"--base", 0, 1, 1, "DIR", "a folder", false, "use DIR as the base folder", answer_base},
    {"--help", 'h', 0, 0, "", "", false, "show this help and exit", answer_help},
    {"--version", 'V', 0, 0, "", "", false, "show the version and exit", answer_version},
};

const char kHelpHead[] =
    "Usage: Pelliver [--base DIR] [OPTION]...\n"
    "Gathers data from the web and from local files into Palm databases. Without an option\n"
    "it opens its window; the options below work without one (for cron, systemd, scripts).\n"
    "\n";

const char kHelpTail[] =
    "\n"
    "The base folder holds settings.dat (the tasks), plugins/, tools/ and work/: it is\n"
    "DIR of --base, else $PELLIVER_HOME, else the current folder.\n"
    "A run writes its history to standard output; Ctrl-C, SIGTERM and SIGHUP stop it.\n"
    "What the started programs printed is in work/programs.log.\n"
    "\n"
    "Exit status:\n"
    "  0   every task run closed with \"Task Complete\" and wrote no \"! ERROR\" line\n"
    "  1   a task stopped, was aborted or wrote an \"! ERROR\" line, or there are no tasks\n"
    "  2   a bad command line\n"
    "  75  another Pelliver is running tasks in the base folder; try again later\n";

// Each row becomes one line: "-h, " or four spaces so that long names line up, then the long name
// and the operand text, padded to 28 columns before the help. Two examples are "-h, --help" and "
// --run N".
void print_help() {
  std::fputs(kHelpHead, stdout);
  for (const OptionRow& row : kOptions) {
    std::string shown = row.short_name ? std::string("-") + row.short_name + ", " : "    ";
    shown += row.name;
    if (*row.operands) shown += std::string(" ") + row.operands;
    std::printf("  %-28s %s\n", shown.c_str(), row.help);
  }
  std::fputs(kHelpTail, stdout);
}

// Names a bad command line the GNU way; the exit status for it.
int bad_command_line(const std::string& what) {
  // Writes to standard error and returns kExitUsage (2). read_command_line passes that value
  // straight back as the exit status.
  std::fprintf(stderr, "Pelliver: %s\nTry 'Pelliver --help' for more information.\n", what.c_str());
  return kExitUsage;
}

// Compares the whole name exactly, so an abbreviation such as "--ru" is refused. The caller passes
// only the text before any '=', so "--run=3" looks up "--run".
const OptionRow* find_long(std::string_view name) {
  for (const OptionRow& row : kOptions) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

// Called only with the second character of a two-character word, which is never the zero byte. A
// row whose short_name is 0 therefore can't match.
const OptionRow* find_short(char name) {
  for (const OptionRow& row : kOptions) {
    if (row.short_name == name) return &row;
  }
  return nullptr;
}

// A word that follows an option as its operand: anything not written as an option (a
// negative number counts as an operand, to be refused as a task number).
bool is_operand(const char* word) {
  // "3", "rss.so", "a=b", "", "-" and "-5" are operands. "--list" and "-h" are not, so they end
  // the previous option's operands.
  return word[0] != '-' || word[1] == '\0' || (word[1] >= '0' && word[1] <= '9');
}

// Accepts digits only, at most nine, so atoi stays within int (999999999 fits). "007" gives 7,
// while an empty text or a signed one such as "-1" is refused.
bool parse_task_number(const std::string& text, int& number) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  number = std::atoi(text.c_str());
  return true;
}

}  // namespace

int read_command_line(int argc, char** argv, CommandLine& line) {
  // Starting from a fresh CommandLine keeps nothing from an earlier call. argc and argv are kept
  // whole for the window program.
  line = CommandLine{};
  line.argc = argc;
  line.argv = argv;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    const OptionRow* row = nullptr;
    std::vector<std::string> operands;
    // For a word starting with "--", the name is everything up to '='. So "--run=3" gets the
    // operand "3" before any following words are gathered.
    if (word.rfind("--", 0) == 0) {
      const size_t equals = word.find('=');
      row = find_long(std::string_view(word).substr(0, equals));
      if (!row) return bad_command_line("unrecognized option '" + word + "'");
      if (equals != std::string::npos) {
        // An attached '=' operand is refused for an option that takes none, such as "--list=x".
        // "--run=" still yields one empty operand, which is later refused as a task number.
        if (row->max_operands == 0) {
          return bad_command_line("option '" + std::string(row->name) +
                                  "' doesn't allow an argument");
        }
        operands.push_back(word.substr(equals + 1));
      }
    } else if (word.size() == 2 && word[0] == '-') {
      row = find_short(word[1]);
      if (!row) return bad_command_line("invalid option -- '" + word.substr(1) + "'");
    } else {
      return bad_command_line("extra operand '" + word + "'");
    }

    // --help and --version are answered as soon as they are reached, and no later word is read. So
    // "--help --bogus" prints the help and exits 0, while "--bogus --help" fails first.
    if (row->run == answer_help) {
      print_help();
      return kExitSuccess;
    }
    if (row->run == answer_version) {
      std::puts("Pelliver " PELLIVER_VERSION);
      return kExitSuccess;
    }
    // Takes following words greedily while they look like operands and the row has room;
    // max_operands -1 (--set) takes all of them. For example, "--add rss.so x y" takes rss.so and
    // x, and then y is refused as an extra operand.
    while (i + 1 < argc && is_operand(argv[i + 1]) &&
           (row->max_operands < 0 || static_cast<int>(operands.size()) < row->max_operands)) {
      operands.push_back(argv[++i]);
    }
    // The count includes an operand given after '='. A bare "--run" gives "'--run' needs a task
    // number".
    if (static_cast<int>(operands.size()) < row->min_operands) {
      return bad_command_line("'" + std::string(row->name) + "' needs " + row->needs);
    }
    // --base is not a mode, so it combines with any mode, and when it is repeated the last folder
    // wins. min_operands 1 guarantees that front() exists.
    if (row->run == answer_base) {
      line.base = operands.front();
      continue;
    }
    // Only one mode is allowed per start. Repeating the same option is accepted, and its later
    // operands replace the earlier ones because line.operands is overwritten.
    if (line.mode && line.mode != row) {
      return bad_command_line("'" + std::string(line.mode->name) + "' and '" + row->name +
                              "' can't be used together");
    }
    // Rows with task_number_first have min_operands 1, so front() exists. The number is checked
    // here for digits only, not against how many tasks there are.
    if (row->task_number_first && !parse_task_number(operands.front(), line.task_number)) {
      return bad_command_line("invalid task number '" + operands.front() + "'");
    }
    line.mode = row;
    line.operands = std::move(operands);
  }
  // Reached when every word was taken. If line.mode is still null, the program opens its window.
  return -1;
}

bool enter_base_folder(const CommandLine& line) {
  std::string folder = line.base;
  // An empty --base (for example "--base=") counts as not given, and so does an empty
  // $PELLIVER_HOME. With neither, the current folder stays and the call succeeds.
  if (folder.empty()) {
    const char* home = std::getenv("PELLIVER_HOME");
    if (home) folder = home;
  }
  if (folder.empty() || chdir(folder.c_str()) == 0) return true;
  // errno is still the value chdir set, because strerror is evaluated as an argument before
  // fprintf writes anything.
  std::fprintf(stderr, "Pelliver: can't use %s as the base folder: %s\n", folder.c_str(),
               std::strerror(errno));
  return false;
}
