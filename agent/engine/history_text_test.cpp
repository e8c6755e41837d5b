/*
 * Checks HistoryText's trimming. It keeps 200 CR LF lines, drops the oldest once 200 are held, and
 * drops just one line however many lines the new text brings.
 */
#include "agent/engine/history_text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

int line_count(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(HistoryText, KeepsTheLatest200LinesOneRemovedPerAppend) {
  HistoryText history;
  for (int i = 0; i < 200; ++i) history.append("line " + std::to_string(i));
  EXPECT_EQ(line_count(history.text()), 200);
  EXPECT_EQ(history.text().rfind("line 0\r\n", 0), 0u);
  history.append("line 200");
  EXPECT_EQ(line_count(history.text()), 200);
  EXPECT_EQ(history.text().rfind("line 1\r\n", 0), 0u);
  // A text of three lines removes only one old line.
  history.append("a\r\nb\r\nc");
  // 200 kept, one dropped, three added: 202.
  EXPECT_EQ(line_count(history.text()), 202);
  EXPECT_EQ(history.text().rfind("line 2\r\n", 0), 0u);
  EXPECT_TRUE(history.text().ends_with("line 200\r\na\r\nb\r\nc\r\n"));
}

}  // namespace
