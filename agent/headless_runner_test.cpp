// The headless runner as a real process in a base folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "tests/kit/file_bytes.h"
#include "tests/kit/run_program.h"
#include "tests/support/fake_palm_desktop.h"
#include "tests/support/test_base_folder.h"

namespace {

const std::string kPelliver = std::string(PELLIVER_BASE) + "/Pelliver";

class HeadlessRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    palm.register_folder();
    kit::write_file("settings.dat",
                    "TASK 5 p.exe\r\nUSERS 1\r\nJo\r\nCONFIG 2\r\nFirst\r\nx\r\n"
                    "TASK 5 p.exe\r\nUSERS 1\r\nJo\r\nCONFIG 2\r\nSecond\r\nx\r\n");
    base.write_script_plugin(
        "p.exe",
        "case \"$1\" in\n"
        "-s) printf 'MESSAGE Analyzing Page(s)...\\r\\nRETURN\\r\\n' > status.out ;;\n"
        "-r0) if grep -q Second params.in; then : > hanging; sleep 30; fi\n"
        "     printf 'MESSAGE Done\\r\\nDONE\\r\\n' > status.out ;;\n"
        "esac");
  }
  TestBaseFolder base;
  FakePalmDesktop palm;
};

TEST_F(HeadlessRunnerTest, ListsAndRunsATask) {
  kit::Ran list = kit::run_program({kPelliver, "--list"});
  ASSERT_EQ(list.status, 0);
  EXPECT_EQ(list.out, "0.  First\n1.  Second\n");
  kit::Ran run = kit::run_program({kPelliver, "--run", "0"});
  ASSERT_EQ(run.status, 0);
  std::vector<std::string> lines = kit::split_lines(run.out);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "");
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(">Starting Task #0 on .+ at .+\\.\\.\\.")));
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
            (std::vector<std::string>{"  Analyzing Page(s)...", "  Done", "  Task Complete"}));
  EXPECT_EQ(run.err, "");
}

TEST_F(HeadlessRunnerTest, CtrlCStopsTheRunAndRunAll) {
  // Task 1 hangs in its second pass; Ctrl-C aborts it and the exit status says so.
  kit::Ran ran = kit::run_program({"/bin/sh", "-c",
                                   "\"$0\" --run-all & pid=$!; "
                                   "while [ ! -e work/hanging ]; do sleep 0.1; done; "
                                   "kill -INT $pid; wait $pid",
                                   kPelliver});
  EXPECT_EQ(ran.status, 1);
  std::vector<std::string> lines = kit::split_lines(ran.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "  Task Aborted");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "  Task Complete"), 1);
}

TEST_F(HeadlessRunnerTest, BadArgumentsAndHelp) {
  kit::Ran no_task = kit::run_program({kPelliver, "--run", "7"});
  EXPECT_EQ(no_task.status, 2);
  EXPECT_EQ(no_task.err, "Pelliver: there is no task 7\n");
  EXPECT_EQ(kit::run_program({kPelliver, "--bogus"}).status, 2);
  kit::Ran help = kit::run_program({kPelliver, "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--run-all"), std::string::npos);
  kit::Ran version = kit::run_program({kPelliver, "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("Pelliver ", 0), 0u);
}

}  // namespace
