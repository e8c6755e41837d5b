// The headless scheduler: its loop with a fake clock and a short tick, and the real
// `Pelliver --scheduler` ending cleanly on SIGTERM.
#include "agent/scheduler_loop.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "agent/engine/base_folder_lock.h"
#include "platform/file_lock.h"
#include "tests/kit/file_bytes.h"
#include "tests/kit/run_program.h"
#include "tests/support/fake_palm_desktop.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/test_base_folder.h"

namespace {

const std::string kPelliver = std::string(PELLIVER_BASE) + "/Pelliver";

class SchedulerLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    palm.register_folder();
    kit::write_file("settings.dat",
                    "TASK 5 p.exe\r\nUSERS 1\r\nJo\r\nCONFIG 2\r\nFirst\r\nx\r\n"
                    "TASK 5 p.exe\r\nUSERS 1\r\nJo\r\nCONFIG 2\r\nSecond\r\nx\r\n");
    base.write_script_plugin("p.exe", "printf 'MESSAGE Ran\\r\\nDONE\\r\\n' > status.out");
  }
  TestBaseFolder base;
  FakePalmDesktop palm;
};

int count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST_F(SchedulerLoopTest, RunsEveryTaskWhenTheTimerFiresThenEndsOnStop) {
  RecordingFrontEnd front;
  Agent agent(front);
  agent.settings.timer_hr = 7;
  agent.settings.timer_min = 5;
  agent.settings.timer_pm = 1;
  ClockReading now{19, 4, 2};
  int checks = 0;
  SchedulerLoopOptions options;
  options.tick_ms = 1;
  options.clock = [&] {
    // The fourth check comes a minute later than the first three.
    if (++checks == 4) now.minute = 5;
    return now;
  };
  front.on_pump = [&] {
    // Once both tasks have run and a later check has passed, the user stops the scheduler.
    if (count(front.history, "  Task Complete") == 2 && checks >= 6) agent.stop_requested = true;
  };
  run_scheduler(agent, options);
  EXPECT_EQ(count(front.history, "Auto timer Starting..."), 1);
  EXPECT_EQ(count(front.history, "  Ran"), 2);
  EXPECT_EQ(front.history.front(), "Auto timer Starting...");
  EXPECT_EQ(front.history.back(), "  Task Complete");
}

TEST_F(SchedulerLoopTest, WaitsWhileAnotherAgentRunsTasksThenRunsThem) {
  // Another agent holds the base folder when the timer fires, and lets it go a little later.
  platform::FileLock other;
  ASSERT_TRUE(other.acquire(kBaseFolderLockFile, platform::FileLock::Wait::kNo));
  std::thread other_agent([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.release();
  });
  RecordingFrontEnd front;
  Agent agent(front);
  ClockReading now{23, 59, 1};
  SchedulerLoopOptions options;
  options.tick_ms = 1;
  options.clock = [&] {
    ClockReading reading = now;
    now = {0, 0, 2};
    return reading;
  };
  front.on_pump = [&] {
    // Both tasks ran, or the run was given up with a message: either way, stop.
    if (count(front.history, "  Task Complete") == 2 || !front.boxes.empty())
      agent.stop_requested = true;
  };
  run_scheduler(agent, options);
  other_agent.join();
  EXPECT_EQ(count(front.history, "  Ran"), 2);
  EXPECT_TRUE(front.boxes.empty());
}

TEST_F(SchedulerLoopTest, StopDuringARunEndsItAfterTheTask) {
  // The second pass empties its script and hangs until stopped.
  base.write_script_plugin("p.exe",
                           "case \"$1\" in\n"
                           "-s) printf 'RETURN\\r\\n' > status.out ;;\n"
                           "-r0) : > status.out; sleep 30 ;;\n"
                           "esac");
  RecordingFrontEnd front;
  Agent agent(front);
  ClockReading now{23, 59, 1};
  SchedulerLoopOptions options;
  options.tick_ms = 1;
  options.clock = [&] {
    ClockReading reading = now;
    now = {0, 0, 2};  // midnight, the default start time, at the next check
    return reading;
  };
  front.on_pump = [&] {
    if (std::filesystem::exists("work/status.out") && kit::read_file("work/status.out").empty())
      agent.stop_requested = true;
  };
  run_scheduler(agent, options);
  EXPECT_EQ(front.history.back(), "  Task Aborted");
  EXPECT_EQ(count(front.history, "  Task Aborted"), 1);
  EXPECT_EQ(count(front.history, "  Task Complete"), 0);
}

TEST_F(SchedulerLoopTest, PelliverSchedulerEndsCleanlyOnSigterm) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    freopen("out.txt", "w", stdout);
    execl(kPelliver.c_str(), kPelliver.c_str(), "--scheduler", static_cast<char*>(nullptr));
    _exit(127);
  }
  while (!kit::catches_signal(pid, SIGTERM)) usleep(10000);
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(kit::read_file("out.txt"), "");
}

}  // namespace
