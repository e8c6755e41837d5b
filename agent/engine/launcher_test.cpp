#include "agent/engine/launcher.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "tests/kit/file_bytes.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/test_base_folder.h"

namespace {

class LauncherTest : public ::testing::Test {
 protected:
  TestBaseFolder base;
  RecordingFrontEnd front;
  Agent agent{front};
};

TEST_F(LauncherTest, StartsInWorkWithTheArgumentsAndSettles) {
  base.write_script_plugin("p.exe",
                           "printf '%s|' \"$@\" > args.txt; pwd > where.txt; : > status.out");
  agent.settings.verbose_log = 1;
  EXPECT_EQ(launch_program(agent, "plugins", "p.exe", "-o \"a b\" c", "work/status.out", 10, 0,
                           LaunchReport::kHistory),
            0);
  EXPECT_EQ(kit::read_file("work/args.txt"), "-o|a b|c|");
  EXPECT_EQ(kit::read_file("work/where.txt"), base.path() + "/work\n");
  EXPECT_EQ(front.history, (std::vector<std::string>{">Calling plugins\\p.exe -o \"a b\" c"}));
  EXPECT_EQ(front.statuses, (std::vector<std::string>{"Calling p.exe", ""}));
}

TEST_F(LauncherTest, ReportsEachFailureWithItsCaption) {
  base.write_script_plugin("quiet.exe", "exit 0");
  base.write_script_plugin("slow.exe", "sleep 30");
  struct Case {
    std::string program;
    std::string caption;
    std::string text;
  } cases[] = {
      {"missing.exe", "Error Launching program or plug-in",
       "! ERROR: Couldn't find or launch 'plugins\\missing.exe'"},
      {"../plugins/quiet.exe", "Error Launching program or plug-in",
       "! ERROR: Couldn't find or launch 'plugins\\../plugins/quiet.exe'"},
      {"quiet.exe", "! ERROR: couldn't launch program or plug-in",
       "! ERROR: work/status.out not generated"},
      {"slow.exe", "ERROR: couldn't launch program or plug-in", "! ERROR: slow.exe timed out"},
  };
  for (const Case& c : cases) {
    front.boxes.clear();
    front.history.clear();
    EXPECT_EQ(launch_plugin(agent, c.program, "-s", 1, 0, LaunchReport::kMessageBox), -1);
    ASSERT_EQ(front.boxes.size(), 1u) << c.program;
    EXPECT_EQ(front.boxes[0].caption, c.caption);
    EXPECT_EQ(front.boxes[0].text, c.text);
    EXPECT_TRUE(front.history.empty());
    EXPECT_EQ(launch_plugin(agent, c.program, "-s", 1, 0, LaunchReport::kHistory), -1);
    EXPECT_EQ(front.history, std::vector<std::string>{c.text});
  }
}

TEST_F(LauncherTest, AProgramWithNothingToExpectFailsWhenItTimesOut) {
  base.write_script_tool("quick.exe", "exit 3");
  base.write_script_tool("unzip.exe", "sleep 30");
  EXPECT_EQ(launch_program(agent, "tools", "quick.exe", "", "", 5, 0, LaunchReport::kHistory), 0);
  EXPECT_EQ(launch_program(agent, "tools", "unzip.exe", "", "", 1, 0, LaunchReport::kHistory), -1);
  EXPECT_EQ(front.history, std::vector<std::string>{"! ERROR: unzip.exe timed out"});
}

TEST_F(LauncherTest, AFolderIsNoExpectedFile) {
  base.write_script_tool("t.exe", "exit 0");
  std::filesystem::create_directories("out");
  EXPECT_EQ(launch_program(agent, "tools", "t.exe", "", "out", 5, 0, LaunchReport::kHistory), -1);
  EXPECT_EQ(front.history, std::vector<std::string>{"! ERROR: out not generated"});
}

TEST_F(LauncherTest, StopReturnsAtOnceAndEndsTheProgram) {
  base.write_script_plugin("hang.exe", "echo $$ > pid.txt; while :; do sleep 1; done");
  int pumps = 0;
  front.on_pump = [&] {
    if (++pumps == 10) agent.stop_requested = true;
  };
  EXPECT_EQ(launch_plugin(agent, "hang.exe", "-s", 10, 2, LaunchReport::kHistory), -1);
  EXPECT_TRUE(front.history.empty());
  EXPECT_TRUE(front.boxes.empty());
  pid_t pid = std::stoi(kit::read_file("work/pid.txt"));
  EXPECT_NE(kill(pid, 0), 0) << "the abandoned plug-in still runs";
  // The next start clears the flag.
  base.write_script_plugin("ok.exe", ": > status.out");
  front.on_pump = nullptr;
  EXPECT_EQ(launch_plugin(agent, "ok.exe", "-s", 10, 0, LaunchReport::kHistory), 0);
  EXPECT_FALSE(agent.stop_requested);
}

TEST_F(LauncherTest, ExpectedFileWrittenByARunningProgramCountsAsSuccess) {
  base.write_script_plugin("linger.exe", ": > status.out; sleep 30");
  EXPECT_EQ(launch_plugin(agent, "linger.exe", "-s", 1, 0, LaunchReport::kHistory), 0);
  EXPECT_TRUE(front.history.empty());
}

// The settling time, measured on a clock of the test's own that moves 50 ms at every pump: it
// ends when the program ends, and a program still running gets all of it.
TEST_F(LauncherTest, SettlingEndsWhenTheProgramHasEnded) {
  base.write_script_plugin("quick.exe", ": > status.out");
  base.write_script_plugin("lingering.exe", ": > status.out; exec sleep 30");
  // Writes its file, then ends once the test creates work/go.
  base.write_script_plugin("finishing.exe",
                           ": > status.out; while [ ! -e go ]; do sleep 0.01; done");
  struct Case {
    std::string program;
    int settle_halfseconds;
    uint32_t min_settled_ms;
    uint32_t max_settled_ms;
  } cases[] = {
      {"quick.exe", 20, 0, 0},
      {"lingering.exe", 2, 1000, 1050},
      {"finishing.exe", 20, 50, 9000},
  };
  uint32_t now = 0;
  agent.tick_count = [&] { return now; };
  for (const Case& c : cases) {
    std::filesystem::remove("work/go");
    bool waited = false;  // the wait for the program is over: the status line was cleared
    uint32_t wait_over_at = 0;
    front.on_pump = [&] {
      if (!waited && front.statuses.back().empty()) {
        waited = true;
        wait_over_at = now;
      } else if (waited) {
        kit::write_file("work/go", "");
      }
      now += 50;
    };
    EXPECT_EQ(
        launch_plugin(agent, c.program, "-s", 1, c.settle_halfseconds, LaunchReport::kHistory), 0)
        << c.program;
    ASSERT_TRUE(waited) << c.program;
    const uint32_t settled = now - wait_over_at - 50;
    EXPECT_GE(settled, c.min_settled_ms) << c.program;
    EXPECT_LE(settled, c.max_settled_ms) << c.program;
    EXPECT_TRUE(front.history.empty()) << c.program;
  }
}

}  // namespace
