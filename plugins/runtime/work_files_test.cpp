/*
 * Checks the two work-file writers in a temporary folder. Writing creates or empties a file, and
 * appending only adds to one that exists, with "\n" stored as CR LF. A disk that refuses writes
 * makes both fail and leaves no file. A path that can't be opened is left as it was.
 */
#include "plugins/runtime/work_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"

namespace plugin {
namespace {

TEST(WorkFiles, WriteCreatesAndAppendNeverDoes) {
  kit::TempFolder folder;
  std::string file = (folder / "status.out").string();
  std::string other = (folder / "missing.out").string();

  // Appending to a missing file fails and must not create it.
  EXPECT_FALSE(append_text_file(other, "HTTP x\n"));
  EXPECT_FALSE(std::filesystem::exists(folder / "missing.out"));

  EXPECT_TRUE(write_text_file(file, "old text that is replaced\n"));
  // This write empties the first text; the two appends then complete the same line.
  EXPECT_TRUE(write_text_file(file, "HTTP "));
  EXPECT_TRUE(append_text_file(file, "http://a/b"));
  EXPECT_TRUE(append_text_file(file, " clipin.tmp\nDONE\n"));
  EXPECT_EQ(kit::read_file(folder / "status.out"), "HTTP http://a/b clipin.tmp\r\nDONE\r\n");

  EXPECT_TRUE(write_text_file(file, ""));
  EXPECT_EQ(kit::read_file(folder / "status.out"), "");
}

// A full disk: the write fails and leaves no half-written file behind.
TEST(WorkFiles, AWriteTheDiskRefusesIsAFailureAndLeavesNoFile) {
  kit::TempFolder folder;
  std::filesystem::path file = folder.path() / "data.out";
  // /dev/full opens but refuses every write, so both writers fail after opening.
  std::filesystem::create_symlink("/dev/full", file);
  EXPECT_FALSE(append_text_file(file.string(), "more"));
  EXPECT_FALSE(write_text_file(file.string(), "[ Unnamed Task ]\nUPDATE 3\n"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));

  // A file that can't be opened at all is left as it is.
  std::filesystem::create_directory(file);
  EXPECT_FALSE(write_text_file(file.string(), "x"));
  EXPECT_TRUE(std::filesystem::is_directory(file));
}

}  // namespace
}  // namespace plugin
