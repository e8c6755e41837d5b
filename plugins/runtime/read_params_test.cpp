#include "plugins/runtime/read_params.h"

#include <gtest/gtest.h>

#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"

namespace plugin {
namespace {

// A small plug-in's settings: two text values, a check-box group, a radio group and a text
// area with room for three lines.
struct Settings {
  std::string name = "Default Name";
  std::string marker = "default marker";
  int options[3] = {0, 0, 1};
  int format = 0;
  std::vector<std::string> pages;
};

// Reads `params` as params.in; without it, from a work folder that has none.
Settings read(const kit::TempFolder& folder, std::optional<std::string_view> params) {
  if (params) kit::write_file(folder / "params.in", *params);
  Settings s;
  const TextLabel texts[] = {{"File Name on Palm", &s.name, 200}, {"occurance of", &s.marker, 40}};
  const GroupLabel groups[] = {{"Add Date to Name", s.options, true},
                               {"Lectiva", {&s.format, 1}, false}};
  const TextAreaLines area{&s.pages, 3};
  read_params({texts, groups, &area}, (folder / "params.in").string());
  return s;
}

TEST(ReadParams, TextValuesStandBeforeTheirCaptions) {
  kit::TempFolder folder;
  Settings s = read(folder,
                    "[ Task ]\r\nTEXT 2 200 32\r\nMy Pages\r\nFile Name on Palm\r\n"
                    "TEXT 2 250\n<b>\noccurance of\n");
  EXPECT_EQ(s.name, "My Pages");
  EXPECT_EQ(s.marker, "<b>");
}

TEST(ReadParams, MissingFileKeepsDefaults) {
  kit::TempFolder folder;
  Settings s = read(folder, std::nullopt);
  EXPECT_EQ(s.name, "Default Name");
  EXPECT_EQ(s.marker, "default marker");
  EXPECT_EQ((std::vector<int>(s.options, s.options + 3)), (std::vector<int>{0, 0, 1}));
  EXPECT_TRUE(s.pages.empty());
}

TEST(ReadParams, LabelOnTheFirstLineGetsAnEmptyValue) {
  kit::TempFolder folder;
  EXPECT_EQ(read(folder, "File Name on Palm\r\n").name, "");
}

TEST(ReadParams, LaterLabelWinsAndALabelAsValueIsTakenAsLabel) {
  kit::TempFolder folder;
  Settings s = read(folder,
                    "first\nFile Name on Palm\nsecond\nFile Name on Palm\n"
                    "occurance of\n");
  EXPECT_EQ(s.name, "second");
  // The value line of the marker is the caption above it.
  EXPECT_EQ(s.marker, "File Name on Palm");
}

TEST(ReadParams, LongLinesReadAsSeveral) {
  kit::TempFolder folder;
  // 250 characters: read as 199 and 51; only the second piece stands before the caption.
  Settings s =
      read(folder, std::string(199, 'a') + std::string(51, 'b') + "\r\nFile Name on Palm\r\n");
  EXPECT_EQ(s.name, std::string(51, 'b'));
  // A value longer than its setting's buffer is cut.
  EXPECT_EQ(read(folder, std::string(45, 'm') + "\noccurance of\n").marker, std::string(39, 'm'));
}

TEST(ReadParams, GroupStatesFromTheDefinitionLine) {
  kit::TempFolder folder;
  Settings s = read(folder,
                    "CHECKBOX 4 1 0 0\nAdd Date to Name\nx\ny\nOptions\n"
                    "RADIO   3\t1\nLectiva\nGeneric Doc\nOutput Format\n");
  EXPECT_EQ((std::vector<int>(s.options, s.options + 3)), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(s.format, 1);

  s = read(folder, "CHECKBOX 3 5 -1\nAdd Date to Name\n");
  EXPECT_EQ((std::vector<int>(s.options, s.options + 3)), (std::vector<int>{1, 1, 1}));

  // Numbers the line lacks, or that are no numbers, leave the defaults.
  s = read(folder, "RADIO 3 \nLectiva\nCHECKBOX 3 1 x 1\nAdd Date to Name\n");
  EXPECT_EQ(s.format, 0);
  EXPECT_EQ((std::vector<int>(s.options, s.options + 3)), (std::vector<int>{1, 0, 1}));
}

TEST(ReadParams, TextAreaLines) {
  kit::TempFolder folder;
  Settings s = read(folder,
                    "TEXTAREA 4 300 50 10000\r\nhttp://a/\r\n\r\nhttp://b/\r\n"
                    "Download URLs or Paths\r\nx\r\nFile Name on Palm\r\n");
  EXPECT_EQ(s.pages, (std::vector<std::string>{"http://a/", "", "http://b/"}));
  EXPECT_EQ(s.name, "x");

  // Lines beyond the list's room are read and dropped; what follows is read as usual.
  s = read(folder,
           "TEXTAREA 6 300 50\n1\n2\n3\n4\nFile Name on Palm\nDownload\n"
           "kept\nFile Name on Palm\n");
  EXPECT_EQ(s.pages, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(s.name, "kept");

  // Content lines are never taken as labels.
  s = read(folder, "v\nTEXTAREA 3 300 50\nFile Name on Palm\nLectiva\nCaption\n");
  EXPECT_EQ(s.pages, (std::vector<std::string>{"File Name on Palm", "Lectiva"}));
  EXPECT_EQ(s.name, "Default Name");

  // A count below 1, however far, has no content lines.
  for (const char* count : {"0", "-1", "-2147483648"}) {
    SCOPED_TRACE(count);
    s = read(folder, std::string("TEXTAREA ") + count + " 300 50\nx\nFile Name on Palm\n");
    EXPECT_TRUE(s.pages.empty());
    EXPECT_EQ(s.name, "x");
  }
}

}  // namespace
}  // namespace plugin
