// Whole-file bytes and the line-end helpers, on real files.
#include "tests/kit/file_bytes.h"

#include <gtest/gtest.h>

#include "tests/kit/run_program.h"
#include "tests/kit/temp_folder.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

TEST(FileBytes, EveryByteValueGoesThereAndBack) {
  TempFolder folder;
  std::string bytes;
  // Every byte value goes in, then 200000 NULs, more than read_file's 64 KiB buffer, so reading
  // takes several rounds; CR LF and 0x1A would be altered by text-mode I/O.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  bytes += std::string(200000, '\0') + "\r\n\x1A";
  write_file(folder / "all", bytes);
  EXPECT_EQ(read_file(folder / "all"), bytes);
  // A shorter rewrite of the same file checks that writing truncates.
  write_file(folder / "all", "short");
  EXPECT_EQ(read_file(folder / "all"), "short");
  write_file(folder / "empty", "");
  EXPECT_EQ(read_file(folder / "empty"), "");
}

TEST(FileBytes, FailuresThrow) {
  TempFolder folder;
  EXPECT_THROW(read_file(folder / "missing"), std::runtime_error);
  // Reading a folder must throw just as a missing file does.
  EXPECT_THROW(read_file(folder.path()), std::runtime_error);
  // The parent folder doesn't exist, so the open fails.
  EXPECT_THROW(write_file(folder / "no" / "file", "x"), std::runtime_error);
  // Writes to /dev/full fail; whether the failure shows at fwrite or at fclose, write_file throws.
  EXPECT_THROW(write_file("/dev/full", std::string(100000, 'x')), std::runtime_error);
  EXPECT_THROW(folder_names(folder / "missing"), std::runtime_error);
}

TEST(FileBytes, ExecutableScriptRunsAndFolderNamesAreSorted) {
  TempFolder folder;
  write_executable(folder / "b.sh", "#!/bin/sh\necho ran\n");
  write_file(folder / "a.txt", "");
  fs::create_directory(folder / "c");
  // Running the script checks both the execute bits and the #! line.
  EXPECT_EQ(run_program({(folder / "b.sh").string()}).out, "ran\n");
  // The names come back sorted although they were made in the order b, a, c.
  EXPECT_EQ(folder_names(folder.path()), (std::vector<std::string>{"a.txt", "b.sh", "c"}));
}

TEST(FileBytes, Crlf) {
  struct Case {
    std::string text, expected;
  } cases[] = {
      {"", ""}, {"a", "a"}, {"a\nb\n", "a\r\nb\r\n"}, {"\n\n", "\r\n\r\n"}, {"a\rb", "a\rb"}};
  for (const Case& c : cases) EXPECT_EQ(crlf(c.text), c.expected) << c.text;
}

TEST(FileBytes, SplitLines) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string text, line_end;
    Lines expected;
  } cases[] = {
      {"", "\n", {}},
      {"a\nb\n", "\n", {"a", "b"}},
      {"a\nb", "\n", {"a", "b"}},
      {"a\n\nb\n", "\n", {"a", "", "b"}},
      {"a\r\nb\nc\r\n", "\r\n", {"a", "b\nc"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_lines(c.text, c.line_end), c.expected) << c.text;
}

}  // namespace
}  // namespace kit
