/*
 * Table-driven checks of seek_to_occurrence over in-memory pages. Each case gives the page,
 * marker, count and stop flag, and expects a return value and a byte position. After each seek the
 * rest of the page is read back, to show the stream goes on from exactly that position. Two more
 * tests cover pages read in text mode and several seeks made in a row on one stream.
 */
#include "plugins/runtime/seek_to_occurrence.h"

#include <gtest/gtest.h>

#include <string>

namespace plugin {
namespace {

struct SeekCase {
  const char* what;
  std::string page;
  std::string marker;
  int n;
  bool stop_at_start;
  int result;
  // The byte offset the page is expected at after the seek.
  long position;
};

// Worked case: in "xaaay" the first "aa" starts at 1, so stopping after it gives 3. The second,
// overlapping "aa" starts at 2.
const SeekCase kCases[] = {
    {"first occurrence, after it", "xaaay", "aa", 1, false, 0, 3},
    {"first occurrence, at it", "xaaay", "aa", 1, true, 0, 1},
    {"occurrences overlap", "xaaay", "aa", 2, true, 0, 2},
    {"n of 0 finds the first", "xaaay", "aa", 0, false, 0, 3},
    {"letters folded", "<html><TITLE>x", "<title", 1, false, 0, 12},
    {"not found leaves the page at its end", "xaaay", "b", 1, false, -1, 5},
    {"too few occurrences", "xaaay", "aa", 3, false, -1, 5},
    {"empty marker is never found", "xaaay", "", 1, false, -1, 5},
    {"empty page", "", "a", 1, false, -1, 0},
    {"marker at the very end", std::string(100, '.') + "END", "end", 1, false, 0, 103},
    {"marker of 39 characters", "ab" + std::string(39, 'm') + "z", std::string(39, 'M'), 1, false,
     0, 41},
};

TEST(SeekToOccurrence, Cases) {
  for (const SeekCase& c : kCases) {
    PageStream page = PageStream::from_bytes(c.page);
    EXPECT_EQ(seek_to_occurrence(page, c.marker, c.n, c.stop_at_start), c.result) << c.what;
    EXPECT_EQ(page.position(), c.position) << c.what;
    // The page reads on from there.
    std::string rest;
    // Reads to EOF so that the position and the bytes actually read next are checked together.
    for (int ch; (ch = page.get()) != EOF;) rest.push_back(static_cast<char>(ch));
    EXPECT_EQ(rest, c.page.substr(static_cast<size_t>(c.position))) << c.what;
  }
}

TEST(SeekToOccurrence, TextPagesCountBytes) {
  PageStream page = PageStream::from_bytes("a\r\nb\r\nMARK here", PageStream::Mode::kText);
  // Text mode reads the CR LF as "\n", so "b\nmark" matches. The position, 3, still counts the raw
  // bytes a, CR, LF before 'b'.
  EXPECT_EQ(seek_to_occurrence(page, "b\nmark", 1, true), 0);
  EXPECT_EQ(page.position(), 3);
  EXPECT_EQ(seek_to_occurrence(page, "mark", 1, false), 0);
  // MARK starts at byte 6, so just after it is 10.
  EXPECT_EQ(page.position(), 10);
  EXPECT_EQ(page.get(), ' ');
}

TEST(SeekToOccurrence, SuccessiveSeeksContinueFromThePlaceFound) {
  PageStream page = PageStream::from_bytes("<title>T</title><p>one<p>two");
  ASSERT_EQ(seek_to_occurrence(page, "<TITLE", 1, false), 0);
  // "<title" ends at 6 and ">" sits at 6, giving 7. The second "<p>" then spans 22 to 24, giving
  // 25.
  ASSERT_EQ(seek_to_occurrence(page, ">", 1, false), 0);
  EXPECT_EQ(page.position(), 7);
  ASSERT_EQ(seek_to_occurrence(page, "<p>", 2, false), 0);
  EXPECT_EQ(page.position(), 25);
}

}  // namespace
}  // namespace plugin
