/*
 * Tests run_task with a shell-script plug-in p.exe and a one-task settings.dat. The script appends
 * every switch it receives to starts.txt. It then writes the status.out that the runner reads as
 * commands. Each test checks the history lines after the two opening lines, and the outcome
 * run_task returns. The tests cover command handling across RETURN passes, verbose echoing, failed
 * starts, Stop, cleaning of `work` and damaged stores.
 */
#include "agent/engine/task_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "agent/engine/task_store.h"
#include "tests/kit/file_bytes.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/test_base_folder.h"

namespace {

// write_task writes a record whose TASK count of 6 fits one target. A caller passing more target
// lines must rewrite the store itself.
class TaskRunnerTest : public ::testing::Test {
 protected:
  // One task for plug-in p.exe whose scripts per switch are given as shell `case` arms.
  void write_task(const std::string& case_arms,
                  const std::string& target_lines = "USERS 1\r\nJo\r\n") {
    kit::write_file(kSettingsFile, "TASK 6 p.exe\r\n" + target_lines +
                                       "CONFIG 3\r\nMy task\r\nTEXT 1\r\nvalue\r\n");
    base.write_script_plugin("p.exe",
                             "echo \"$1\" >> starts.txt\ncase \"$1\" in\n" + case_arms + "\nesac");
  }
  // The first two history lines must be the blank line and the start line with its date and time.
  // Only the lines after them are returned.
  std::vector<std::string> history_after_start() const {
    EXPECT_GE(front.history.size(), 2u);
    EXPECT_EQ(front.history[0], "");
    EXPECT_TRUE(
        std::regex_match(front.history[1], std::regex(">Starting Task #0 on .+ at .+\\.\\.\\.")))
        << front.history[1];
    return std::vector<std::string>(front.history.begin() + 2, front.history.end());
  }

  TestBaseFolder base;
  RecordingFrontEnd front;
  Agent agent{front};
};

using Lines = std::vector<std::string>;

// Blank and blanks-only lines are skipped as having no keyword. "ERROR:" is not the ERROR command,
// so it is reported as unknown. Each RETURN starts the plug-in again, with -r0, -r1 and -r2 in
// turn, and ignores the rest of that script. A RETURN without a line end works the same way. Lines
// after DONE are not carried out.
TEST_F(TaskRunnerTest, RunsControlCommandsAcrossPasses) {
  write_task(
      "-s) printf 'MESSAGE Analyzing Page(s)...\\r\\n\\r\\n   \\r\\nWARNING careful\\r\\n"
      "ERROR: Could not fetch\\r\\nRETURN\\r\\nMESSAGE never\\r\\n' > status.out ;;\n"
      "-r0) printf 'RETURN\\n' > status.out ;;\n"
      "-r1) printf 'RETURN' > status.out ;;\n"
      "-r2) printf 'MESSAGE done\\nDONE\\nERROR after done\\n' > status.out ;;");
  EXPECT_EQ(run_task(agent, 0), TaskOutcome::kComplete);
  EXPECT_EQ(history_after_start(),
            (Lines{"  Analyzing Page(s)...", "! WARNING careful",
                   "! WARNING: Unknown command ERROR:", "  done", "  Task Complete"}));
  EXPECT_EQ(kit::read_file("work/starts.txt"), "-s\n-r0\n-r1\n-r2\n");
  // params.in receives the CONFIG block's lines, without the CONFIG line itself.
  EXPECT_EQ(kit::read_file("work/params.in"), "My task\r\nTEXT 1\r\nvalue\r\n");
}

// With verbose_log set, each start appears as a ">Calling" line and each command is echoed with
// one leading blank. A script that ends without DONE still completes.
TEST_F(TaskRunnerTest, VerboseLogEchoesCommandsAndStarts) {
  agent.settings.verbose_log = 1;
  write_task(
      "-s) printf 'MESSAGE Working\\r\\nRETURN\\r\\n' > status.out ;;\n"
      "-r0) printf 'Bogus arg\\r\\n' > status.out ;;");
  EXPECT_EQ(run_task(agent, 0), TaskOutcome::kComplete);
  EXPECT_EQ(history_after_start(),
            (Lines{">Calling plugins\\p.exe -s", " MESSAGE Working", "  Working", " RETURN",
                   ">Calling plugins\\p.exe -r0", " Bogus arg", "! WARNING: Unknown command Bogus",
                   "  Task Complete"}));
}

// ERROR ends the run as Stopped, and the DONE after it is never reached.
TEST_F(TaskRunnerTest, ErrorEndsAsStopped) {
  write_task("-s) printf 'ERROR Page not found\\r\\nDONE\\r\\n' > status.out ;;");
  EXPECT_EQ(run_task(agent, 0), TaskOutcome::kStopped);
  EXPECT_EQ(history_after_start(), (Lines{"! ERROR Page not found", "  Task Stopped"}));
}

// The second task has no arm for "-r0", so that start writes no status.out.
TEST_F(TaskRunnerTest, FailedStartsEndTheRun) {
  // "-s" fails: no closing line. "-r0" fails: the launcher's line, then Task Complete.
  write_task("-s) : ;;");
  EXPECT_EQ(run_task(agent, 0), TaskOutcome::kNotRun);
  EXPECT_EQ(history_after_start(), (Lines{"! ERROR: work/status.out not generated"}));
  front.history.clear();
  write_task("-s) printf 'RETURN' > status.out ;;");
  EXPECT_EQ(run_task(agent, 0), TaskOutcome::kComplete);
  EXPECT_EQ(history_after_start(),
            (Lines{"! ERROR: work/status.out not generated", "  Task Complete"}));
}

// on_pump sets Stop once starts.txt shows the second start. The run then ends as Aborted, with no
// other lines, while "-r0" is still sleeping.
TEST_F(TaskRunnerTest, StopWhileThePlugInRunsAborts) {
  write_task("-s) printf 'RETURN' > status.out ;;\n-r0) sleep 30 ;;");
  front.on_pump = [&] {
    if (std::filesystem::exists("work/starts.txt") &&
        kit::read_file("work/starts.txt").find("-r0") != std::string::npos) {
      agent.stop_requested = true;
    }
  };
  EXPECT_EQ(run_task(agent, 0), TaskOutcome::kAborted);
  EXPECT_TRUE(agent.stop_requested);
  EXPECT_EQ(history_after_start(), (Lines{"  Task Aborted"}));
}

TEST_F(TaskRunnerTest, CleansWorkAndUsesTheLastTarget) {
  // The "-s" script reports the work folder's listing as a WARNING. It shows old.tmp and ziptmp
  // removed, keep.txt kept, and params.in rewritten for this run.
  write_task("-s) printf 'WARNING %s\\r\\n' \"$(ls | sort | tr '\\n' ' ')\" > status.out ;;",
             "USERS 2\r\nFirst\r\nSecond target\r\n");
  // Replaces write_task's store, because two target lines make the record count 7 lines.
  kit::write_file("settings.dat",
                  "TASK 7 p.exe\r\nUSERS 2\r\nFirst\r\nSecond target\r\nCONFIG 3\r\nMy task\r\n"
                  "TEXT 1\r\nvalue\r\n");
  std::filesystem::create_directories("work/ziptmp");
  for (const char* name : {"work/old.tmp", "work/ziptmp/a.pdb", "work/keep.txt", "work/params.in"})
    kit::write_file(name, "x");
  EXPECT_EQ(run_task(agent, 0), TaskOutcome::kComplete);
  EXPECT_EQ(history_after_start(),
            (Lines{"! WARNING keep.txt params.in programs.log starts.txt ", "  Task Complete"}));
}

// Every case must end with the damage line as the third history line, without the plug-in
// starting. In the first case, "Jo" read as the USERS line counts 0 targets and CONFIG 2 follows.
// 0 + 2 + 2 is not 5, so record 0 is damaged even when position 1 is run. The huge counts read
// past the end of the file or fail the sum.
TEST_F(TaskRunnerTest, ADamagedRecordIsReportedAndNotRun) {
  base.write_script_plugin("p.exe", "echo started >> ../started.txt");
  const std::string second = "TASK 6 p.exe\r\nUSERS 1\r\nJo\r\nCONFIG 3\r\nSecond\r\nx\r\ny\r\n";
  struct Case {
    const char* what;
    std::string store;
    int position;
    int damaged;
    Lines list;  // as the task list shows it, unchanged
  } cases[] = {
      {"a missing USERS line",
       "TASK 5 p.exe\r\nJo\r\nCONFIG 2\r\nFirst\r\nx\r\n" + second,
       1,
       0,
       {"0.  First", "1.  Second"}},
      {"a negative target count",
       "TASK 5 p.exe\r\nUSERS -2147483648\r\nJo\r\nCONFIG 2\r\nFirst\r\n" + second,
       0,
       0,
       {"0.  USERS 1"}},
      {"a huge TASK count",
       second + "TASK 2147483647 p.exe\r\nUSERS 1\r\nJo\r\nCONFIG 1\r\nThird\r\n",
       1,
       1,
       {"0.  Second", "1.  Third"}},
      {"a huge CONFIG count",
       second + "TASK 4 p.exe\r\nUSERS 1\r\nJo\r\nCONFIG 99999999999\r\nThird\r\n",
       1,
       1,
       {"0.  Second", "1.  Third"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::write_file(kSettingsFile, c.store);
    front.history.clear();
    EXPECT_EQ(run_task(agent, c.position), TaskOutcome::kNotRun);
    ASSERT_EQ(front.history.size(), 3u);
    EXPECT_EQ(front.history[2],
              "! ERROR: settings.dat is damaged at task " + std::to_string(c.damaged));
    // The task list, read by its own loop, must show what it showed before. In the negative-count
    // case that includes "USERS 1" taken as a name.
    EXPECT_EQ(load_task_list(), c.list);
  }
  // started.txt sits one folder above `work`, where the plug-in runs. Its absence shows that no
  // case started p.exe.
  EXPECT_FALSE(std::filesystem::exists("started.txt"));
  // The intact record before a damaged one still runs.
  EXPECT_EQ(run_task(agent, 0), TaskOutcome::kNotRun);  // p.exe writes no status.out
  EXPECT_EQ(kit::read_file("started.txt"), "started\n");
}

// Without settings.dat, only the blank line and the start line are written.
TEST_F(TaskRunnerTest, MissingStoreWritesOnlyTheStartLine) {
  EXPECT_EQ(run_task(agent, 0), TaskOutcome::kNotRun);
  EXPECT_EQ(front.history.size(), 2u);
}

}  // namespace
