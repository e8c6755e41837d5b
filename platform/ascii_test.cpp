// Tests for ASCII letter case: only A-Z and a-z fold, every other byte stays itself.
#include "platform/ascii.h"

#include <gtest/gtest.h>

namespace {

TEST(Ascii, FoldsOnlyAsciiLetters) {
  EXPECT_EQ(platform::ascii_lowered("AZaz@[`{09"), "azaz@[`{09");
  EXPECT_EQ(platform::ascii_upper('a'), 'A');
  EXPECT_EQ(platform::ascii_upper('{'), '{');
  // Latin-1 capitals and the bytes above stay as they are, whatever the locale says.
  EXPECT_EQ(platform::ascii_lowered("\xC4\xD6"), "\xC4\xD6");
}

TEST(Ascii, ComparesWithoutRegardToCase) {
  struct Case {
    std::string_view a, b;
    bool equal, a_starts_b, a_ends_b, less;
  };
  const Case cases[] = {
      {"Report.PDB", "report.pdb", true, true, true, false},
      {"Report.PDB", ".pdb", false, false, true, false},
      {"Custom 1", "CUSTOM", false, true, false, false},
      {"a", "B", false, false, false, true},
      {"ab", "AB", true, true, true, false},
      {"ab", "abc", false, false, false, true},
      {"_x", "Ax", false, false, false, true},  // '_' sorts before 'a', though after 'A'
      {"\xE4", "\xC4", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
    EXPECT_EQ(platform::ascii_iequals(c.a, c.b), c.equal);
    EXPECT_EQ(platform::ascii_istarts_with(c.a, c.b), c.a_starts_b);
    EXPECT_EQ(platform::ascii_iends_with(c.a, c.b), c.a_ends_b);
    EXPECT_EQ(platform::ascii_iless(c.a, c.b), c.less);
  }
}

}  // namespace
