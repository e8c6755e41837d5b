// The window program as a process: SIGTERM (logout, shutdown) closes it as Exit does, with
// the settings saved, also while a start-up message box is still open.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>

#include <fstream>

#include "agent/config/settings_store.h"
#include "tests/kit/file_bytes.h"
#include "tests/kit/run_program.h"
#include "tests/support/test_base_folder.h"

namespace {

const std::string kPelliver = std::string(PELLIVER_BASE) + "/Pelliver";

TEST(WindowProgram, SigtermClosesItAsExitDoes) {
  TestBaseFolder base;
  // No Palm Desktop: start-up shows its message box, which the close answers.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    execl(kPelliver.c_str(), kPelliver.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  while (!kit::catches_signal(pid, SIGTERM)) usleep(10000);
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The settings were written: the defaults, read back.
  ASSERT_TRUE(std::filesystem::exists(base.registry_file()));
  Settings saved;
  saved.timer_hr = 0;
  load_settings(saved);
  EXPECT_EQ(saved.timer_hr, 12);
}

}  // namespace
