// Tests for reading definition lines: keywords, counts, parameters and their meanings.
#include "form_syntax/definition.h"

#include <gtest/gtest.h>

#include <vector>

namespace form_syntax {
namespace {

// Each row is read on its own and checked field by field. Blanks and tabs both separate words, and
// leading blanks are skipped. A word that is not a whole decimal integer ends the reading of
// numbers: "TEXT x 200" keeps count 0 and no parameters. An unknown word still keeps its text and
// its numbers.
TEST(Definition, ReadsKeywordCountAndParameters) {
  struct Case {
    std::string_view line;
    Keyword keyword;
    std::string_view word;
    int count;
    // Positions past the listed ones are expected to read 0, so a row lists only the parameters
    // that matter.
    std::vector<int> parameters;  // the first ones; the rest must be 0
  };
  const Case cases[] = {
      {"CHECKBOX 8 0 0 1 1 0 0 1", Keyword::kCheckBox, "CHECKBOX", 8, {0, 0, 1, 1, 0, 0, 1}},
      {"DROPDOWN   6    0", Keyword::kDropDown, "DROPDOWN", 6, {0}},
      {"RADIO\t3\t1", Keyword::kRadio, "RADIO", 3, {1}},
      {"RADIO 3 ", Keyword::kRadio, "RADIO", 3, {}},
      {"DROPDOWN 6 -1", Keyword::kDropDown, "DROPDOWN", 6, {-1}},
      {"TEXT 2 200 x 7", Keyword::kText, "TEXT", 2, {200}},  // reading stops at x
      {"TEXT x 200", Keyword::kText, "TEXT", 0, {}},
      {"TEXT 2 5x 7", Keyword::kText, "TEXT", 2, {}},  // 5x is no decimal integer
      {"UPDATE", Keyword::kUpdate, "UPDATE", 0, {}},
      {"Update 3", Keyword::kUnknown, "Update", 3, {}},  // keywords are case-sensitive
      {"SLIDER 2 5", Keyword::kUnknown, "SLIDER", 2, {5}},
      {"", Keyword::kUnknown, "", 0, {}},
      {"   ", Keyword::kUnknown, "", 0, {}},
      {"  LISTBOX 4 2", Keyword::kListBox, "LISTBOX", 4, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Definition d = parse_definition(c.line);
    EXPECT_EQ(d.keyword, c.keyword);
    EXPECT_EQ(d.word, c.word);
    EXPECT_EQ(d.count, c.count);
    // Parameters are numbered from 1, so position i is checked against entry i - 1; every position
    // up to kMaxParameters is checked, the unread ones included.
    for (int i = 1; i <= kMaxParameters; ++i) {
      size_t at = static_cast<size_t>(i - 1);
      EXPECT_EQ(d.parameter(i), at < c.parameters.size() ? c.parameters[at] : 0) << "p" << i;
    }
  }
}

// The line holds the count and 25 states, but only twenty numbers are read: the count and 19
// parameters. content_lines still follows the count, 26 - 1 = 25.
TEST(Definition, ReadsTwentyNumbersAtMost) {
  std::string line = "CHECKBOX 26";
  for (int i = 1; i <= 25; ++i) line += " 1";
  Definition d = parse_definition(line);
  EXPECT_EQ(d.content_lines(), 25);
  // checked(box) counts boxes from 0, so box b is parameter b + 1; boxes 19 to 24 fall past the
  // numbers read and come out unchecked.
  for (int box = 0; box < 25; ++box) EXPECT_EQ(d.checked(box), box < 19) << box;
  // Positions 0 and 20 lie outside the ones filled and read as 0.
  EXPECT_EQ(d.parameter(0), 0);
  EXPECT_EQ(d.parameter(20), 0);
}

TEST(Definition, KeywordNamesRoundTrip) {
  for (Keyword k :
       {Keyword::kUpdate, Keyword::kNumber, Keyword::kText, Keyword::kFile, Keyword::kTextArea,
        Keyword::kCheckBox, Keyword::kRadio, Keyword::kDropDown, Keyword::kListBox}) {
    EXPECT_EQ(keyword_of(keyword_name(k)), k) << keyword_name(k);
  }
  // kUnknown has an empty name, so it is left out of the round trip above.
  EXPECT_EQ(keyword_name(Keyword::kUnknown), "");
}

// content_lines is the count minus 1: "LISTBOX 1 0" gives 0. FILE reads 300 back as 280, the width
// the writer had widened. RADIO's index counts only if it names an option: with 2 options, 5 reads
// as -1. Unknown words and UPDATE carry no meanings at all.
TEST(Definition, GivesEachNumberItsMeaning) {
  struct Case {
    std::string_view line;
    int content_lines, width, height, max_length, selected;
  };
  const Case cases[] = {
      {"TEXT 2 200 32", 1, 200, 0, 32, -1},
      {"NUMBER 2 70 5", 1, 70, 0, 5, -1},
      {"FILE 2 300 200", 1, 280, 0, 200, -1},
      {"FILE 2 300", 1, 280, 0, 0, -1},
      {"TEXTAREA 2 300 50 10000", 1, 300, 50, 10000, -1},
      {"RADIO 3 1", 2, 0, 0, 0, 1},
      {"RADIO 3 5", 2, 0, 0, 0, -1},  // no such option: nothing selected
      {"RADIO 3 ", 2, 0, 0, 0, 0},    // a missing index reads as 0
      {"DROPDOWN 6 -1", 5, 0, 0, 0, -1},
      {"LISTBOX 1 0", 0, 0, 0, 0, -1},
      {"UPDATE 3 9 9", 2, 0, 0, 0, -1},
      {"SLIDER 2 5 6", 1, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Definition d = parse_definition(c.line);
    EXPECT_EQ(d.content_lines(), c.content_lines);
    EXPECT_EQ(d.field_width(), c.width);
    EXPECT_EQ(d.field_height(), c.height);
    EXPECT_EQ(d.max_length(), c.max_length);
    EXPECT_EQ(d.selected(), c.selected);
  }
}

}  // namespace
}  // namespace form_syntax
