// run_program on real processes: outputs, status, input, folder, environment, and large
// streams both ways at once.
#include "tests/kit/run_program.h"

#include <gtest/gtest.h>

#include "tests/kit/temp_folder.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

// Going through `/bin/sh -c` makes each case a one-line script.
Ran shell(const std::string& script, const RunOptions& options = {}) {
  return run_program({"/bin/sh", "-c", script}, options);
}

TEST(RunProgram, OutputsAndStatus) {
  struct Case {
    std::string script, out, err;
    int status;
  } cases[] = {
      {"true", "", "", 0},
      {"printf 'a\\0b'; exit 3", std::string("a\0b", 3), "", 3},
      {"echo out; echo err >&2; exit 255", "out\n", "err\n", 255},
      {"kill -9 $$", "", "", -1},
  };
  for (const Case& c : cases) {
    Ran ran = shell(c.script);
    EXPECT_EQ(ran.out, c.out) << c.script;
    EXPECT_EQ(ran.err, c.err) << c.script;
    EXPECT_EQ(ran.status, c.status) << c.script;
  }
}

TEST(RunProgram, LargeStreamsBothWaysDoNotBlock) {
  std::string input;
  // About 3 MB goes each way at once, more than a pipe buffer holds. tee writes it to both
  // outputs, which would jam without the single poll loop.
  for (int i = 0; input.size() < 3'000'000; ++i) input += std::to_string(i) + "\n";
  Ran ran = shell("tee /dev/stderr", {.input = input});
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.out, input);
  EXPECT_EQ(ran.err, input);
}

TEST(RunProgram, InputNotReadIsNoFailure) {
  // The shell exits without reading its 5 MB input, so writing it runs into EPIPE, and that must
  // not count as a failure.
  Ran ran = shell("exit 4", {.input = std::string(5'000'000, 'x')});
  EXPECT_EQ(ran.status, 4);
}

TEST(RunProgram, FolderEnvironmentAndOwnName) {
  TempFolder folder;
  Ran ran = shell("pwd; echo \"$KIT_ONE $KIT_TWO\"; echo $HOME",
                  {.folder = folder.path(), .env = {{"KIT_ONE", "1"}, {"KIT_TWO", "a b"}}});
  // canonical makes the check hold even when the temporary folder is reached through a link.
  EXPECT_EQ(ran.out, fs::canonical(folder.path()).string() + "\n1 a b\n" +
                         std::string(std::getenv("HOME") ? std::getenv("HOME") : "") + "\n");
  EXPECT_EQ(run_program({"given-name", "-c", "echo $0"}, {.program = "/bin/sh"}).out,
            "given-name\n");
}

TEST(RunProgram, ProgramThatCannotStartThrows) {
  EXPECT_THROW(run_program({"/nonexistent/program"}), std::runtime_error);
  // An empty argv is rejected before anything is started.
  EXPECT_THROW(run_program({}), std::invalid_argument);
}

}  // namespace
}  // namespace kit
