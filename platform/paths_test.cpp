/*
 * Tests the path helpers: backslash and slash both separate folders, and a path that is absolute,
 * has a drive, or holds a ".." component counts as leaving its folder, while ".." inside a longer
 * name such as "a..b" does not.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Paths, BackslashesBecomeSlashes) {
  EXPECT_EQ(native_path("work\\ziptmp\\*.pdb"), "work/ziptmp/*.pdb");
  EXPECT_EQ(file_name_part("plugins\\clip.exe"), "clip.exe");
  EXPECT_EQ(file_name_part("a/b\\c"), "c");
}

TEST(Paths, NamesThatLeaveTheirFolder) {
  struct Case {
    const char* path;
    bool leaves;
  } cases[] = {{"clip0000.tmp", false},
               {"ziptmp\\*.pdb", false},
               {"a..b", false},
               {"..", true},
               {"..\\x", true},
               {"a/../../x", true},
               {"/etc/passwd", true},
               {"C:\\x", true},
               {"\\x", true}};
  for (const Case& c : cases) EXPECT_EQ(leaves_folder(c.path), c.leaves) << c.path;
  EXPECT_TRUE(is_plain_file_name("clipnews.exe"));
  // A dot-only name, an empty one, or one with either separator is refused.
  for (const char* bad : {"", ".", "..", "../x.exe", "a\\b.exe", "a/b"})
    EXPECT_FALSE(is_plain_file_name(bad)) << bad;
}

}  // namespace
}  // namespace platform
