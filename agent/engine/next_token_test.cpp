/*
 * Checks TokenSplitter on script-like lines: quoted words keep their blanks, a tab or any byte up
 * to 32 separates words, 0x7f and 0xe9 stay inside words, an unclosed quote runs to the line's
 * end, a pair of quotes gives an empty word, and "" comes back once the line is used up.
 */
#include "agent/engine/next_token.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Asks for a fixed number of words, so each case can list the "" returned after its last word.
std::vector<std::string> split(const std::string& line, int words) {
  TokenSplitter splitter(line);
  std::vector<std::string> result;
  for (int i = 0; i < words; ++i) result.push_back(splitter.next_token());
  return result;
}

TEST(NextToken, SplitsWordsAndQuotedWords) {
  using V = std::vector<std::string>;
  struct Case {
    std::string line;
    V words;
  } cases[] = {
      {"HTTP \"www.example.com/a b\" clip0000.tmp -o",
       {"HTTP", "www.example.com/a b", "clip0000.tmp", "-o"}},
      {"MAKEDOC\tclipout.tmp \"Clipped Page\"", {"MAKEDOC", "clipout.tmp", "Clipped Page", ""}},
      {"UNZIP \"unclosed quote here", {"UNZIP", "unclosed quote here", ""}},
      {"  lead\x01"
       "ctl\x7f"
       "x",
       {"lead",
        "ctl\x7f"
        "x",
        ""}},
      {"caf\xe9 au lait", {"caf\xe9", "au", "lait"}},
      {"\"\" after", {"", "after", ""}},
      {"", {"", ""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(split(c.line, static_cast<int>(c.words.size())), c.words) << c.line;
}

}  // namespace
