// Checked writing: what arrives, and how a refused write, flush or open is reported.
#include "platform/file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text_file.h"
#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(FileWriter, WritesBytesAndPatchesByPosition) {
  kit::TempFolder folder;
  const std::string path = (folder / "out.bin").string();
  FileWriter file(path);
  ASSERT_TRUE(file.is_open());
  // The bytes include a NUL and a newline, which write passes through untouched.
  EXPECT_TRUE(file.write(std::string("ab\0\ncd", 6)));
  // Overwriting at position 1 gives "aB"; seek_end then appends after the six bytes, seven in all.
  file.seek(1);
  EXPECT_TRUE(file.write("B"));
  file.seek_end();
  EXPECT_TRUE(file.write("!"));
  std::string error;
  EXPECT_TRUE(file.sync(&error));
  EXPECT_TRUE(file.close(&error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(kit::read_file(path), std::string("aB\0\ncd!", 7));
}

TEST(FileWriter, AFullDiskIsReportedByTheStepThatMeetsIt) {
  kit::TempFolder folder;
  const std::string link = (folder / "full.tmp").string();
  // Every write to /dev/full fails with ENOSPC, so the link behaves like a file on a full disk.
  fs::create_symlink("/dev/full", link);
  const std::string full = "Can't write " + link + ": No space left on device";
  // A small write waits in the buffer: the close meets the full disk. A large one meets it
  // at once, and nothing after it is written.
  struct Case {
    const char* name;
    size_t size;
    bool sync;
    bool write_succeeds;
  } cases[] = {
      {"small, closed", 10, false, true},
      {"small, synced", 10, true, true},
      {"large", 100000, false, false},
  };
  for (const Case& c : cases) {
    FileWriter file(link);
    ASSERT_TRUE(file.is_open()) << c.name;
    EXPECT_EQ(file.write(std::string(c.size, 'x')), c.write_succeeds) << c.name;
    std::string error;
    if (c.sync) {
      EXPECT_FALSE(file.sync(&error)) << c.name;
      EXPECT_EQ(error, full) << c.name;
      // Once sync has failed, the writer refuses any further write.
      EXPECT_FALSE(file.write("more")) << c.name;
    }
    // close reports the first failure again, even when sync has already reported it.
    EXPECT_FALSE(file.close(&error)) << c.name;
    EXPECT_EQ(error, full) << c.name;
  }
}

TEST(FileWriter, AFileThatCantBeOpenedSaysWhy) {
  kit::TempFolder folder;
  struct Case {
    std::string path;
    FileWriter::Mode mode;
  } cases[] = {
      {(folder / "missing" / "x.tmp").string(), FileWriter::Mode::kCreate},
      {(folder / "absent.tmp").string(), FileWriter::Mode::kAppendExisting},
  };
  for (const Case& c : cases) {
    // A missing parent folder makes the create fail at open; kAppendExisting refuses a missing
    // file before opening; both give ENOENT.
    FileWriter file(c.path, c.mode);
    EXPECT_FALSE(file.is_open()) << c.path;
    EXPECT_FALSE(file.write("x")) << c.path;
    std::string error;
    EXPECT_FALSE(file.close(&error)) << c.path;
    EXPECT_EQ(error, "Can't write " + c.path + ": No such file or directory");
  }
  // Neither failed open leaves any file or folder behind.
  EXPECT_EQ(kit::folder_names(folder.path()), std::vector<std::string>{});
}

TEST(FileWriter, TextWriterReportsAFullDiskOnClose) {
  kit::TempFolder folder;
  const std::string link = (folder / "params.in").string();
  fs::create_symlink("/dev/full", link);
  // The text writer is expected to pass the same message on through its own close.
  TextWriter writer(link);
  writer.write("line\n");
  std::string error;
  EXPECT_FALSE(writer.close(&error));
  EXPECT_EQ(error, "Can't write " + link + ": No space left on device");
}

}  // namespace
}  // namespace platform
