// users.dat look-ups on built files, whole and damaged.
#include "agent/engine/users_dat.h"

#include <gtest/gtest.h>

#include "tests/support/fake_palm_desktop.h"

namespace {

const std::string kUsers = users_dat_bytes({
    {3, "Jo Smith", "SmithJ"},
    {-2, "Ann", "AnnB"},
    {258, "Long Name " + std::string(60, 'x'), "LongFolder"},
});

TEST(UsersDatTest, FindsNamesAndInstallNumbers) {
  EXPECT_EQ(user_name_in_users_dat(kUsers, "SmithJ"), "Jo Smith");
  EXPECT_EQ(user_name_in_users_dat(kUsers, "AnnB"), "Ann");
  // Names longer than 49 characters are held whole.
  EXPECT_EQ(user_name_in_users_dat(kUsers, "LongFolder"), "Long Name " + std::string(60, 'x'));
  EXPECT_EQ(install_number_in_users_dat(kUsers, "Jo Smith"), 3);
  EXPECT_EQ(install_number_in_users_dat(kUsers, "Ann"), -2);
  EXPECT_EQ(install_number_in_users_dat(kUsers, "Long Name " + std::string(60, 'x')), 258);
}

TEST(UsersDatTest, NamesMustBeCountedAndExact) {
  // "Smith" occurs inside "SmithJ" but is not preceded by its own length.
  EXPECT_EQ(user_name_in_users_dat(kUsers, "Smith"), std::nullopt);
  EXPECT_EQ(user_name_in_users_dat(kUsers, "smithj"), std::nullopt);
  EXPECT_EQ(install_number_in_users_dat(kUsers, "jo smith"), std::nullopt);
  EXPECT_EQ(install_number_in_users_dat(kUsers, "Nobody"), std::nullopt);
  EXPECT_EQ(user_name_in_users_dat(kUsers, ""), std::nullopt);
  EXPECT_EQ(user_name_in_users_dat(kUsers, std::string(300, 'x')), std::nullopt);
}

TEST(UsersDatTest, FolderListedTwiceGivesTheLaterName) {
  // The later record names the folder too; the name lookup takes the later one, the flag
  // lookup the first occurrence of the user's name.
  std::string bytes =
      users_dat_bytes({{1, "Old", "Shared"}, {7, "New", "Shared"}, {9, "Old", "X"}});
  EXPECT_EQ(user_name_in_users_dat(bytes, "Shared"), "New");
  EXPECT_EQ(install_number_in_users_dat(bytes, "Old"), 1);
}

TEST(UsersDatTest, DamagedFilesReadAsNotFound) {
  const std::string one = users_dat_bytes({{4, "Jo", "JoF"}});
  const size_t name = one.find("Jo");
  const size_t folder = one.find("JoF");
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty file", ""},
      {"cut inside the folder name", one.substr(0, folder + 2)},
      {"cut before the folder name", one.substr(0, folder)},
      {"no zero byte before the name",
       std::string("\x05\x01\x02", 3) + one.substr(name - 1, folder + 3 - (name - 1))},
      {"zero byte right before the folder's length",
       std::string(8, '\x01') + std::string("\0\x03JoF", 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(user_name_in_users_dat(c.bytes, "JoF"), std::nullopt);
  }
  // The install number must lie inside the file: a name fewer than five bytes in has none.
  EXPECT_EQ(install_number_in_users_dat(one.substr(name - 3), "Jo"), std::nullopt);
  EXPECT_EQ(install_number_in_users_dat(one.substr(0, name + 1), "Jo"), std::nullopt);
  EXPECT_EQ(install_number_in_users_dat(one.substr(name - 5), "Jo"), 4);
}

}  // namespace
