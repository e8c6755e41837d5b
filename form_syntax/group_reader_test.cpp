// Tests for splitting a form's lines into groups and reading their values.
#include "form_syntax/group_reader.h"

#include <gtest/gtest.h>

namespace form_syntax {
namespace {

TEST(GroupReader, SplitsLinesByEachGroupsCount) {
  const Lines lines = {"TEXT 2 200 32", "Clipped", "Name",  "SLIDER 3 5", "a",
                       "b",             "Speed",   "RADIO", "Format",     "CHECKBOX 3 1",
                       "x"};
  std::vector<Group> groups = read_groups(lines);
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].contents, (Lines{"Clipped"}));
  EXPECT_EQ(groups[0].caption, "Name");
  EXPECT_EQ(groups[1].definition.word, "SLIDER");
  EXPECT_EQ(groups[1].contents, (Lines{"a", "b"}));
  EXPECT_TRUE(groups[2].contents.empty());  // no count: only the caption follows
  EXPECT_EQ(groups[2].caption, "Format");
  // The lines the last group counts beyond the end read as empty.
  EXPECT_EQ(groups[3].contents, (Lines{"x", ""}));
  EXPECT_EQ(groups[3].caption, "");
}

TEST(GroupReader, ReadsValuesByKeyword) {
  Group field{parse_definition("NUMBER 4 50"), {"12", "34", ""}, "Depth"};
  EXPECT_EQ(field_value(field), "34");
  Group area{parse_definition("TEXTAREA 5 300 50"), {"a", "", "b", ""}, "URLs"};
  EXPECT_EQ(text_lines(area), (Lines{"a", "b"}));
  Group empty{parse_definition("TEXT 3 50"), {"", ""}, "Name"};
  EXPECT_EQ(field_value(empty), "");
}

}  // namespace
}  // namespace form_syntax
