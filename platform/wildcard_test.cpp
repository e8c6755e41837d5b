/*
 * Lists and deletes matching files in a temp folder, then checks the matching rules directly.
 */
#include "platform/wildcard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"

namespace platform {
namespace {

TEST(Wildcard, ListsAndDeletesMatchingFilesOnly) {
  namespace fs = std::filesystem;
  kit::TempFolder temp;
  const fs::path& dir = temp.path();
  fs::create_directories(dir / "sub.tmp");
  for (const char* name : {"a.tmp", "B.TMP", "c.txt", "d.tmpx"}) kit::write_file(dir / name, "x");
  std::string pattern = dir.string() + "\\*.tmp";
  std::vector<std::string> found = list_matching_files(pattern);
  // Sorted because the listing comes in file-system order.
  std::sort(found.begin(), found.end());
  std::string folder = dir.string() + "\\";
  // B.TMP matches despite its case, the folder sub.tmp matches by name yet is left out, and each
  // result keeps the pattern's "\" separator.
  EXPECT_EQ(found, (std::vector<std::string>{folder + "B.TMP", folder + "a.tmp"}));
  delete_matching_files(pattern);
  EXPECT_FALSE(fs::exists(dir / "a.tmp"));
  EXPECT_FALSE(fs::exists(dir / "B.TMP"));
  EXPECT_TRUE(fs::exists(dir / "c.txt"));
  EXPECT_TRUE(fs::exists(dir / "d.tmpx"));
  EXPECT_TRUE(fs::exists(dir / "sub.tmp"));
}

TEST(Wildcard, QuestionMarkAndCase) {
  EXPECT_TRUE(wildcard_match("clip????.tmp", "CLIP0001.TMP"));
  // Each ? takes exactly one character, so a name one shorter fails.
  EXPECT_FALSE(wildcard_match("clip????.tmp", "clip001.tmp"));
  EXPECT_TRUE(wildcard_match("*", "anything"));
}

}  // namespace
}  // namespace platform
