// Keyword matching against default and custom labels.
#include "tools/dinpress/labels.h"

#include <gtest/gtest.h>

namespace dinpress {
namespace {

TEST(KeywordMask, MatchesLabelsAsCaseInsensitiveSubstrings) {
  // A copy of the defaults with category 3 renamed, category 4 emptied and attribute 4 given a
  // space.
  Labels custom = default_labels();
  custom.categories[3] = "Hot Dogs";
  custom.categories[4] = "";
  custom.attributes[4] = "Take Out";
  // The flag picks which of the two label arrays the line is matched against.
  const struct {
    const Labels& labels;
    bool categories;
    std::string line;
    uint16_t mask;
  } cases[] = {
      {default_labels(), true, "Mexican cheap", 1 << 8},
      {default_labels(), false, "Mexican cheap", 1 << 1},
      {default_labels(), true, "THAI", 1 << 10},
      {default_labels(), true, "Thailand", 1 << 10},
      {default_labels(), true, "\tItalianFrench other", 1 << 5 | 1 << 3 | 1 << 11},
      {default_labels(), true, "Pizza and burgers", 0},
      {default_labels(), true, "", 0},
      {custom, true, "great hot_dogs", 1 << 3},
      {custom, true, "great hot dogs", 0},
      {custom, false, "Take_Out", 1 << 4},
      {custom, false, "take out", 0},
      {custom, true, "Take_Out", 0},
      {custom, true, "Fastfood", 1 << 2},
  };
  // Results show that matching works on substrings ("Thailand" matches Thai), finds several labels
  // in one word, never matches the empty category 4, and needs '_' for each space of a label.
  for (const auto& c : cases) {
    std::span<const std::string> labels = c.categories
                                              ? std::span<const std::string>(c.labels.categories)
                                              : std::span<const std::string>(c.labels.attributes);
    EXPECT_EQ(keyword_mask(c.line, labels), c.mask) << c.line;
  }
}

}  // namespace
}  // namespace dinpress
