/*
 * Tests command-line splitting and ChildProcess. A started program runs in the given folder; a
 * ChildProcess that goes out of scope ends the program's whole group; a background process a
 * program leaves behind is ended once the program exits; a program dies with the process that
 * started it; and a missing program fails to start. Processes are checked with kill and signal 0
 * and with the state field of /proc/<pid>/stat, where an empty state means the process is gone and
 * "Z" a zombie.
 */
#include "platform/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"

namespace platform {
namespace {

TEST(CommandLine, SplitsLikeTheCRuntime) {
  using V = std::vector<std::string>;
  EXPECT_EQ(split_command_line("-o -j \"my file.zip\" -d ziptmp"),
            (V{"-o", "-j", "my file.zip", "-d", "ziptmp"}));
  EXPECT_EQ(split_command_line("src.tmp \"C:\\Palm\\Install\\a.pdb\" \"Clipped Page\" -t"),
            (V{"src.tmp", "C:\\Palm\\Install\\a.pdb", "Clipped Page", "-t"}));
  // Two backslashes before a quote give one backslash and an opening quote, so "b c" stays in one
  // word.
  EXPECT_EQ(split_command_line("a\\\\\"b c\" d"), (V{"a\\b c", "d"}));
  // One backslash before a quote gives a literal quote.
  EXPECT_EQ(split_command_line("a\\\"b"), (V{"a\"b"}));
  // An empty quoted pair still makes an empty word.
  EXPECT_EQ(split_command_line("\"\" x"), (V{"", "x"}));
  EXPECT_EQ(split_command_line("  "), V{});
}

TEST(ChildProcess, RunsInFolderAndEndsWhenAbandoned) {
  namespace fs = std::filesystem;
  kit::TempFolder folder;
  const fs::path& dir = folder.path();
  {
    ChildProcess child;
    ASSERT_TRUE(child.start("/bin/sh", {"-c", "pwd > here.txt"}, dir.string()));
    EXPECT_TRUE(child.wait_for(5000));
    EXPECT_FALSE(child.running());
  }
  // pwd prints the resolved folder, so the expected text goes through canonical too.
  EXPECT_EQ(kit::read_file(dir / "here.txt"), fs::canonical(dir).string() + "\n");

  pid_t grandchild_marker = 0;
  {
    ChildProcess child;
    ASSERT_TRUE(
        child.start("/bin/sh", {"-c", "sleep 30 & echo $! > bg.txt; sleep 30"}, dir.string()));
    // The 300 ms wait times out during the foreground sleep; leaving the block then destroys a
    // child that still runs.
    EXPECT_FALSE(child.wait_for(300));
    EXPECT_TRUE(child.running());
    grandchild_marker = std::stoi(kit::read_file(dir / "bg.txt"));
  }
  ASSERT_GT(grandchild_marker, 0);
  // The whole group was ended: the background sleep is gone too (or a zombie of init).
  for (int i = 0; i < 100 && kill(grandchild_marker, 0) == 0; ++i) usleep(10000);
  std::ifstream status("/proc/" + std::to_string(grandchild_marker) + "/stat");
  std::string pid, name, state;
  status >> pid >> name >> state;
  EXPECT_TRUE(state.empty() || state == "Z") << state;
}

// True once `pid` is gone or a zombie waiting for init.
bool process_gone(pid_t pid) {
  // Polls up to 500 times at 10 ms; a zombie counts as gone, since kill with signal 0 still
  // succeeds on it.
  for (int i = 0; i < 500 && kill(pid, 0) == 0; ++i) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/stat");
    std::string number, name, state;
    status >> number >> name >> state;
    if (state.empty() || state == "Z") return true;
    usleep(10000);
  }
  return kill(pid, 0) != 0;
}

TEST(ChildProcess, WhatAProgramLeftRunningEndsWithIt) {
  kit::TempFolder folder;
  ChildProcess child;
  ASSERT_TRUE(child.start("/bin/sh", {"-c", "sleep 30 & echo $! > bg.txt"}, folder.path()));
  EXPECT_TRUE(child.wait_for(10000));
  // The shell exits at once, so wait_for returns true and its group kill takes the background
  // sleep with it.
  EXPECT_TRUE(process_gone(std::stoi(kit::read_file(folder / "bg.txt"))));
}

TEST(ChildProcess, AProgramDiesWithTheProcessThatStartedIt) {
  kit::TempFolder folder;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t agent = fork();
  ASSERT_GE(agent, 0);
  if (agent == 0) {
    // Stands in for an agent that is killed while its plug-in runs.
    ChildProcess child;
    const bool started =
        child.start("/bin/sh", {"-c", "echo $$ > plugin.txt; exec sleep 30"}, folder.path());
    for (int i = 0; started && i < 1000; ++i) {
      std::error_code error;
      // At least two bytes means a digit and the newline are there, so the parent reads a whole
      // pid.
      if (std::filesystem::file_size(folder / "plugin.txt", error) >= 2 && !error) break;
      usleep(10000);
    }
    const char done = started ? 'y' : 'n';
    (void)!write(ready[1], &done, 1);
    // The agent stays blocked here until the parent kills it, while the program still runs.
    pause();
    _exit(0);
  }
  close(ready[1]);
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1);
  close(ready[0]);
  ASSERT_EQ(done, 'y');
  std::string plugin = kit::read_file(folder / "plugin.txt");
  // Killing the agent sets off the parent-death signal the program was given.
  kill(agent, SIGKILL);
  waitpid(agent, nullptr, 0);
  ASSERT_FALSE(plugin.empty());
  EXPECT_TRUE(process_gone(std::stoi(plugin)));
}

TEST(ChildProcess, MissingProgramFailsToStart) {
  ChildProcess child;
  // exec fails in the new process, and the errno it sends back through the report pipe makes start
  // return false.
  EXPECT_FALSE(child.start("/nonexistent/plug.exe", {}, "/tmp"));
}

}  // namespace
}  // namespace platform
