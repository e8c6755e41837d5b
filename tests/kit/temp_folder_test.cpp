// The scoped temporary folder and entering a folder, on the real file system.
#include "tests/kit/temp_folder.h"

#include <gtest/gtest.h>

#include "tests/kit/file_bytes.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

TEST(TempFolder, IsFreshAndEmptyAndGoesWithAllItHolds) {
  fs::path kept;
  {
    TempFolder folder;
    // A second folder made at the same time must get a different name.
    TempFolder other;
    kept = folder.path();
    EXPECT_TRUE(fs::is_directory(kept));
    EXPECT_TRUE(kept.is_absolute());
    EXPECT_NE(kept, other.path());
    EXPECT_TRUE(fs::is_empty(kept));
    // Nested folders make the removal when the scope ends a recursive one.
    fs::create_directories(folder / "a" / "b");
    write_file(folder / "a" / "b" / "c.txt", "x");
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(EnterFolder, EntersAndGoesBack) {
  fs::path before = fs::current_path();
  TempFolder folder;
  {
    EnterFolder entered(folder.path());
    // equivalent, not ==, because the same folder may be named differently, for example through a
    // link.
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder.path()));
    // A relative name resolves in the entered folder.
    write_file("here.txt", "in the folder");
  }
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_EQ(read_file(folder / "here.txt"), "in the folder");
  // A failed enter throws and leaves the current folder as it was.
  EXPECT_THROW(EnterFolder(folder / "missing"), std::runtime_error);
  EXPECT_EQ(fs::current_path(), before);
}

}  // namespace
}  // namespace kit
