// The headless runner as a real process in a base folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "tests/support/fake_palm_desktop.h"
#include "tests/support/test_base_folder.h"

namespace {

const std::string kPelliver = std::string(PELLIVER_BASE) + "/Pelliver";

class HeadlessRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    palm.register_folder();
    write_file_bytes("settings.dat",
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
  ASSERT_EQ(run_shell(kPelliver + " --list > out.txt"), 0);
  EXPECT_EQ(read_file_bytes("out.txt"), "0.  First\n1.  Second\n");
  ASSERT_EQ(run_shell(kPelliver + " --run 0 > out.txt 2> err.txt"), 0);
  std::vector<std::string> lines = split_lines(read_file_bytes("out.txt"));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "");
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(">Starting Task #0 on .+ at .+\\.\\.\\.")));
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
            (std::vector<std::string>{"  Analyzing Page(s)...", "  Done", "  Task Complete"}));
  EXPECT_EQ(read_file_bytes("err.txt"), "");
}

TEST_F(HeadlessRunnerTest, CtrlCStopsTheRunAndRunAll) {
  // Task 1 hangs in its second pass; Ctrl-C aborts it and the exit status says so.
  int status = run_shell("(" + kPelliver +
                         " --run-all > out.txt 2> err.txt & pid=$!; "
                         "while [ ! -e work/hanging ]; do sleep 0.1; done; "
                         "kill -INT $pid; wait $pid)");
  EXPECT_EQ(status, 1);
  std::vector<std::string> lines = split_lines(read_file_bytes("out.txt"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "  Task Aborted");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "  Task Complete"), 1);
}

TEST_F(HeadlessRunnerTest, BadArgumentsAndHelp) {
  EXPECT_EQ(run_shell(kPelliver + " --run 7 2> err.txt"), 2);
  EXPECT_EQ(read_file_bytes("err.txt"), "Pelliver: there is no task 7\n");
  EXPECT_EQ(run_shell(kPelliver + " --bogus 2> /dev/null"), 2);
  EXPECT_EQ(run_shell(kPelliver + " --help > out.txt"), 0);
  EXPECT_NE(read_file_bytes("out.txt").find("--run-all"), std::string::npos);
  EXPECT_EQ(run_shell(kPelliver + " --version > out.txt"), 0);
  EXPECT_EQ(read_file_bytes("out.txt").rfind("Pelliver ", 0), 0u);
}

}  // namespace
