// scripts/lay-out-base, which ./run and the installed `pelliver` command use to make and
// refresh a base folder: what it places, what it replaces and what it never touches.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/kit/file_bytes.h"
#include "tests/kit/run_program.h"
#include "tests/kit/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using kit::read_file;
using kit::write_file;

const std::string kLayOut = std::string(PELLIVER_SOURCE) + "/scripts/lay-out-base";

class LayOutBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"plugins", "tools"}) fs::create_directories(layout / folder);
    write_file(layout / "plugins/a.exe", "A1");
    write_file(layout / "plugins/b.exe", "B1");
    write_file(layout / "tools/Tool.exe", "T1");
    fs::create_symlink("/usr/bin/unzip", layout / "tools/unzip.exe");
  }
  // Lays out `layout` into `base`; the script's standard error.
  std::string lay_out(const std::vector<std::string>& options = {}) {
    std::vector<std::string> argv{kLayOut};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back(layout.path().string());
    argv.push_back(base.string());
    kit::Ran ran = kit::run_program(argv);
    EXPECT_EQ(ran.status, 0) << ran.err;
    return ran.err;
  }
  kit::TempFolder layout;
  kit::TempFolder home;
  fs::path base = home / "base";
};

TEST_F(LayOutBaseTest, MakesAPrivateBaseFolderFromTheLayout) {
  EXPECT_EQ(lay_out(), "");
  struct stat info {};
  ASSERT_EQ(stat(base.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(fs::is_directory(base / "work"));
  EXPECT_EQ(read_file(base / "plugins/a.exe"), "A1");
  EXPECT_FALSE(fs::is_symlink(base / "plugins/a.exe"));
  EXPECT_EQ(read_file(base / "tools/Tool.exe"), "T1");
  EXPECT_EQ(fs::read_symlink(base / "tools/unzip.exe"), "/usr/bin/unzip");
}

TEST_F(LayOutBaseTest, LinkedToolsFollowTheLayout) {
  EXPECT_EQ(lay_out({"--link-tools"}), "");
  EXPECT_EQ(fs::read_symlink(base / "tools/Tool.exe"), layout / "tools/Tool.exe");
  EXPECT_FALSE(fs::is_symlink(base / "plugins/a.exe"));
}

TEST_F(LayOutBaseTest, ReplacesOnlyWhatTheLayoutChangedAndKeepsEverythingElse) {
  lay_out();
  // Live Update replaced a.exe; the user added a plug-in and a tool of their own.
  write_file(base / "plugins/a.exe", "A from Live Update");
  write_file(base / "plugins/mine.exe", "mine");
  write_file(base / "tools/own.exe", "own");
  // The layout changes b.exe, drops Tool.exe and brings c.exe, which the user already has.
  write_file(layout / "plugins/b.exe", "B2");
  fs::remove(layout / "tools/Tool.exe");
  write_file(layout / "plugins/c.exe", "C1");
  write_file(base / "plugins/c.exe", "the user's c");

  EXPECT_EQ(lay_out(), "Pelliver: keeping " + (base / "plugins/c.exe").string() +
                           ", which was not laid out from " + layout.path().string() + "\n");
  EXPECT_EQ(read_file(base / "plugins/a.exe"), "A from Live Update");
  EXPECT_EQ(read_file(base / "plugins/b.exe"), "B2");
  EXPECT_EQ(read_file(base / "plugins/c.exe"), "the user's c");
  EXPECT_EQ(read_file(base / "plugins/mine.exe"), "mine");
  EXPECT_EQ(read_file(base / "tools/own.exe"), "own");
  EXPECT_EQ(read_file(base / "tools/Tool.exe"), "T1");

  // A newer a.exe from the layout replaces Live Update's.
  write_file(layout / "plugins/a.exe", "A2");
  lay_out();
  EXPECT_EQ(read_file(base / "plugins/a.exe"), "A2");
}

}  // namespace
