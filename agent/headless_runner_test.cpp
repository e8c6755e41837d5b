// The headless runner as a real process in a base folder: its command line, base folder,
// exit statuses, lock, Stop signals, programs log, history encoding and status line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "tests/kit/file_bytes.h"
#include "tests/kit/run_program.h"
#include "tests/support/fake_palm_desktop.h"
#include "tests/support/test_base_folder.h"

namespace {

using kit::read_file;
using kit::split_lines;
using kit::write_file;

// Runs a shell command line in the current folder; its exit status.
int sh(const std::string& command) {
  return kit::run_program({"sh", "-c", command}).status;
}

// Every test runs the built program as a real process through sh, so exit statuses and
// redirections are the shell's.
const std::string kPelliver = std::string(PELLIVER_BASE) + "/Pelliver";
const std::string kTryHelp = "Try 'Pelliver --help' for more information.\n";

// One task record for plug-in p.exe named `name` with `target`.
std::string task_record(const std::string& name, const std::string& target) {
  // CRLF lines: the task, its one target, then a two-line CONFIG block whose first line is the
  // task's name. OneRunPerBaseFolder reads that name back from params.in.
  return "TASK 5 p.exe\r\nUSERS 1\r\n" + target + "\r\nCONFIG 2\r\n" + name + "\r\nx\r\n";
}

class HeadlessRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A registered user folder, so that the target "Jo" can name a user.
    palm.register_folder();
    // Relative paths here and in every test are in the base folder, which is also the current
    // folder.
    write_file("settings.dat", task_record("First", "Jo") + task_record("Second", "Jo"));
    // "-s" shows a message and asks for another pass. "-r0" finishes, except for task Second: it
    // starts a sleep whose pid goes to the base folder (the plug-in runs in `work`), marks
    // `hanging` and waits, so that run hangs until stopped.
    base.write_script_plugin(
        "p.exe",
        "case \"$1\" in\n"
        "-s) printf 'MESSAGE Analyzing Page(s)...\\r\\nRETURN\\r\\n' > status.out ;;\n"
        "-r0) if grep -q Second params.in; then\n"
        "       sleep 300 & echo $! > ../grandchild; : > hanging; wait\n"
        "     fi\n"
        "     printf 'MESSAGE Done\\r\\nDONE\\r\\n' > status.out ;;\n"
        "esac");
  }
  // A plug-in whose "-s" answer is the shell text `on_start`.
  void write_plugin(const std::string& on_start) const {
    // Any argument other than "-s" makes the plug-in do nothing.
    base.write_script_plugin("p.exe", "case \"$1\" in\n-s) " + on_start + " ;;\nesac");
  }
  TestBaseFolder base;
  FakePalmDesktop palm;
};

TEST_F(HeadlessRunnerTest, ListsAndRunsATask) {
  ASSERT_EQ(sh(kPelliver + " --list > out.txt"), 0);
  EXPECT_EQ(read_file("out.txt"), "0.  First\n1.  Second\n");
  ASSERT_EQ(sh(kPelliver + " --run 0 > out.txt 2> err.txt"), 0);
  std::vector<std::string> lines = split_lines(read_file("out.txt"));
  // A blank line, the start line, the two indented messages and the closing line.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "");
  // The start line holds the target and the local time, which vary, hence the pattern.
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(">Starting Task #0 on .+ at .+\\.\\.\\.")));
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
            (std::vector<std::string>{"  Analyzing Page(s)...", "  Done", "  Task Complete"}));
  // Not a terminal: no status line, nothing at all on standard error.
  EXPECT_EQ(read_file("err.txt"), "");
}

TEST_F(HeadlessRunnerTest, CommandLineAsGnuProgramsAnswerIt) {
  struct Case {
    std::string arguments;
    int status;
    std::string error_output;
  };
  // Usage errors exit 2 with the help hint. An unknown task number also exits 2, but without the
  // hint, since the command line itself was well formed.
  const Case cases[] = {
      {"--foo", 2, "Pelliver: unrecognized option '--foo'\n" + kTryHelp},
      {"-x", 2, "Pelliver: invalid option -- 'x'\n" + kTryHelp},
      {"--run", 2, "Pelliver: '--run' needs a task number\n" + kTryHelp},
      {"--run -1", 2, "Pelliver: invalid task number '-1'\n" + kTryHelp},
      {"--list now", 2, "Pelliver: extra operand 'now'\n" + kTryHelp},
      {"--list --run 0", 2, "Pelliver: '--list' and '--run' can't be used together\n" + kTryHelp},
      {"--list=1", 2, "Pelliver: option '--list' doesn't allow an argument\n" + kTryHelp},
      {"--base", 2, "Pelliver: '--base' needs a folder\n" + kTryHelp},
      {"--run 7", 2, "Pelliver: there is no task 7\n"},
      {"--run=0", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(sh(kPelliver + " " + c.arguments + " > out.txt 2> err.txt"), c.status);
    EXPECT_EQ(read_file("err.txt"), c.error_output);
  }
  for (const char* help : {"-h", "--help"}) {
    EXPECT_EQ(sh(kPelliver + " " + help + " > out.txt 2> err.txt"), 0);
    const std::string text = read_file("out.txt");
    EXPECT_NE(text.find("--run-all"), std::string::npos);
    EXPECT_NE(text.find("Exit status:\n  0 "), std::string::npos);
    // The help lists the exit statuses, among them 75, the status a busy base folder gets in
    // OneRunPerBaseFolder.
    EXPECT_NE(text.find("  75 "), std::string::npos);
  }
  for (const char* version : {"-V", "--version"}) {
    EXPECT_EQ(sh(kPelliver + " " + version + " > out.txt"), 0);
    EXPECT_EQ(read_file("out.txt").rfind("Pelliver ", 0), 0u);
  }
}

TEST_F(HeadlessRunnerTest, BaseFolderFromOptionEnvironmentOrCurrentFolder) {
  const std::string& dir = base.path();
  struct Case {
    std::string command;
    int status;
    std::string output;
  };
  const std::string listed = "0.  First\n1.  Second\n";
  // A real folder with no settings.dat in it.
  const std::string empty = dir + "/work";
  // The base folder comes from --base before PELLIVER_HOME, and from PELLIVER_HOME before the
  // current folder; an empty PELLIVER_HOME counts as unset.
  const Case cases[] = {
      {"cd / && " + kPelliver + " --base " + dir + " --list", 0, listed},
      {"cd / && " + kPelliver + " --base=" + dir + " --list", 0, listed},
      {"cd / && PELLIVER_HOME=" + dir + " " + kPelliver + " --list", 0, listed},
      {"cd / && PELLIVER_HOME=" + empty + " " + kPelliver + " --base " + dir + " --list", 0,
       listed},
      {"cd " + dir + " && PELLIVER_HOME= " + kPelliver + " --list", 0, listed},
      // Cron starts in the home folder: no tasks there is an error, not an empty success.
      {"cd / && " + kPelliver + " --base " + empty + " --list", 1, ""},
      {"cd / && " + kPelliver + " --base " + empty + " --run 0", 1, ""},
      {"cd / && PELLIVER_HOME=" + empty + " " + kPelliver + " --run-all", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Output goes to absolute paths in the base folder, because each command first changes folder.
    EXPECT_EQ(sh("(" + c.command + ") > " + dir + "/out.txt 2> " + dir + "/err.txt"), c.status);
    EXPECT_EQ(read_file("out.txt"), c.output);
    // Every failing case names the missing settings.dat of the same folder, as an absolute path,
    // and writes nothing to standard output.
    EXPECT_EQ(
        read_file("err.txt"),
        c.status == 0 ? "" : "Pelliver: no tasks: " + empty + "/settings.dat does not exist\n");
  }
  // A base folder that does not exist is refused with the system's error text.
  EXPECT_EQ(sh(kPelliver + " --base " + dir + "/none --list 2> err.txt"), 1);
  EXPECT_EQ(read_file("err.txt"),
            "Pelliver: can't use " + dir + "/none as the base folder: No such file or directory\n");
}

TEST_F(HeadlessRunnerTest, ExitStatusSaysWhetherEveryTaskCompleted) {
  struct Case {
    std::string on_start;
    std::string closing_line;
    int status;
  };
  // Only a plug-in ERROR stops a task; a warning completes it. The last two cases close "Task
  // Complete" yet exit 1, because an "! ERROR" line was written during the run.
  const Case cases[] = {
      {"printf 'WARNING: only a warning\\r\\nDONE\\r\\n' > status.out", "  Task Complete", 0},
      {"printf 'ERROR the site is gone\\r\\n' > status.out", "  Task Stopped", 1},
      // A failed tool or plug-in start writes "! ERROR" and still closes "Task Complete".
      {"printf 'RETURN\\r\\n' > status.out", "  Task Complete", 1},
      {"printf 'HTTP \"\" x.tmp -o\\r\\nMAKEDOC x.tmp Name\\r\\n' > status.out", "  Task Complete",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on_start);
    write_plugin(c.on_start);
    EXPECT_EQ(sh(kPelliver + " --run 0 > out.txt 2> err.txt"), c.status);
    std::vector<std::string> lines = split_lines(read_file("out.txt"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), c.closing_line);
  }
}

TEST_F(HeadlessRunnerTest, StopSignalsEndTheProgramGroupAndRunAll) {
  for (const char* signal : {"INT", "TERM", "HUP"}) {
    SCOPED_TRACE(signal);
    // Removed first, so that the wait loop below waits for this signal's own run.
    std::remove("work/hanging");
    // Task 1 hangs in its second pass with a program of its own; the signal aborts it.
    int status = sh("(" + kPelliver +
                    " --run-all > out.txt 2> err.txt & pid=$!; "
                    "while [ ! -e work/hanging ]; do sleep 0.1; done; "
                    "kill -" +
                    signal + " $pid; wait $pid)");
    // A Stop signal makes the exit status 1.
    EXPECT_EQ(status, 1);
    std::vector<std::string> lines = split_lines(read_file("out.txt"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "  Task Aborted");
    // Task 0 completed and task 1 was aborted, so --run-all stopped there instead of going on.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "  Task Complete"), 1);
    // The plug-in's own child went with it (a zombie waiting for its reaper counts as gone).
    EXPECT_EQ(sh("pid=$(cat grandchild); for i in $(seq 300); do "
                 "case \"$(ps -o stat= -p $pid)\" in ''|Z*) exit 0;; esac; sleep 0.1; "
                 "done; exit 1"),
              0);
  }
}

TEST_F(HeadlessRunnerTest, OneRunPerBaseFolder) {
  std::filesystem::create_directory("out");
  // A target with a slash is a folder, so no user needs to be found.
  write_file("settings.dat", task_record("First", base.path() + "/out"));
  // The plug-in writes a page named from the task's CONFIG block, marks `started` in the base
  // folder, and waits for `go` before installing it. It therefore holds the base folder for as
  // long as the test needs.
  write_plugin(
      "printf 'page of %s\\r\\n' \"$(head -n 1 params.in | tr -d '\\r')\" > page.tmp; "
      ": > ../started; while [ ! -e ../go ]; do sleep 0.1; done; "
      "printf 'INSTALL page.tmp\\r\\nDONE\\r\\n' > status.out");
  // The second run starts only once the first has reached its plug-in, so it meets the held base
  // folder. Its status is saved before `go` lets the first one finish.
  int status = sh("(" + kPelliver +
                  " --run 0 > out1.txt 2> err1.txt & first=$!; "
                  "while [ ! -e started ]; do sleep 0.1; done; " +
                  kPelliver +
                  " --run-all > out2.txt 2> err2.txt; echo $? > second; "
                  ": > go; wait $first)");
  EXPECT_EQ(status, 0);
  // The busy status, with nothing at all on standard output.
  EXPECT_EQ(read_file("second"), "75\n");
  EXPECT_EQ(read_file("out2.txt"), "");
  EXPECT_EQ(read_file("err2.txt"),
            "Pelliver: another Pelliver is running tasks in " + base.path() + "\n");
  // The first run went on unharmed and installed its page, with its CRLF line end, into the folder
  // target.
  EXPECT_EQ(read_file("out/page.tmp"), "page of First\r\n");
  // Once the first has ended, the folder is free again.
  std::remove("go");
  // `go` exists before the run, so the plug-in does not wait.
  EXPECT_EQ(sh("(: > go; " + kPelliver + " --run 0 > out3.txt 2>&1)"), 0);
}

TEST_F(HeadlessRunnerTest, ProgramsLogKeepsWhatAFailingPluginWrote) {
  // The plug-in writes to both streams and exits 3 without leaving status.out.
  write_plugin("echo 'fetching the page'; echo 'no such page' >&2; exit 3");
  EXPECT_EQ(sh(kPelliver + " --run 0 > out.txt 2> err.txt"), 1);
  std::vector<std::string> lines = split_lines(read_file("out.txt"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], "! ERROR: work/status.out not generated");
  EXPECT_EQ(read_file("err.txt"),
            "Pelliver: what the program wrote is in " + base.path() + "/work/programs.log\n");
  // Each program's part is headed "== " and its command line, as the engine gives it with a
  // backslash, and ends with its exit status. Both output streams go in between.
  const std::string log =
      "== plugins\\p.exe -s\nfetching the page\nno such page\n== exit status 3\n";
  EXPECT_EQ(read_file("work/programs.log"), log);
  // Each run starts the log afresh.
  EXPECT_EQ(sh(kPelliver + " --run 0 > out.txt 2> err.txt"), 1);
  // The same contents again, not doubled: the log is started afresh, not appended to.
  EXPECT_EQ(read_file("work/programs.log"), log);
}

TEST_F(HeadlessRunnerTest, HistoryInTheLocalesCharacterSet) {
  // The history's text is Windows-1252: 0xE9 is an e with acute, 0xA0 a no-break space.
  write_plugin("printf 'MESSAGE caf\\351\\240ok\\r\\nDONE\\r\\n' > status.out");
  // A UTF-8 locale gets the characters converted; the C locale gets the bytes as they are.
  const std::pair<std::string, std::string> cases[] = {
      {"C.UTF-8", "  caf\xC3\xA9\xC2\xA0ok"},
      {"C", "  caf\xE9\xA0ok"},
  };
  for (const auto& [locale, line] : cases) {
    SCOPED_TRACE(locale);
    EXPECT_EQ(sh("LC_ALL=" + locale + " " + kPelliver + " --run 0 > out.txt"), 0);
    std::vector<std::string> lines = split_lines(read_file("out.txt"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], line);
  }
}

TEST_F(HeadlessRunnerTest, StatusLineOnATerminal) {
  write_plugin("printf 'DONE\\r\\n' > status.out");
  // `script` gives the runner a terminal; its typescript holds what the terminal got.
  ASSERT_EQ(sh("script -qec '" + kPelliver + " --run 0' typescript > /dev/null"), 0);
  const std::string shown = read_file("typescript");
  // The status line is drawn from the line's start with a carriage return.
  EXPECT_NE(shown.find("\rCalling p.exe"), std::string::npos);
  // Rewritten in place and cleared at the end: the last thing shown is the cleared line.
  EXPECT_NE(shown.find("\r\x1b[K  Task Complete"), std::string::npos);
}

TEST(HeadlessRunnerPalmTest, SaysNoPalmDesktopOnlyToTasksForAPalmUser) {
  // No user folder is registered, so finding users fails and its message is held back.
  TestBaseFolder base;  // no Palm Desktop registered
  base.write_script_plugin("p.exe", "printf 'DONE\\r\\n' > status.out");
  const std::pair<std::string, std::string> cases[] = {
      {base.path() + "/out", ""},
      {"Jo", "Registry Error: Cannot locate a path to the Palm folder\n"},
  };
  for (const auto& [target, error_output] : cases) {
    SCOPED_TRACE(target);
    write_file("settings.dat", task_record("Only", target));
    // Both runs exit 0. Only the task whose target names a user gets the held message on standard
    // error; a folder target gets nothing there.
    EXPECT_EQ(sh(kPelliver + " --run-all > out.txt 2> err.txt"), 0);
    EXPECT_EQ(read_file("err.txt"), error_output);
  }
}

}  // namespace
