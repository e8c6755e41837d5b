// Tests for the default form writer: the UPDATE group every plug-in begins with, and counts
// that follow the lines given.
#include "plugins/runtime/default_form.h"

#include <gtest/gtest.h>

#include "plugins/runtime/maker.h"

namespace plugin {
namespace {

// The count after each keyword is the number of lines that follow the keyword line. For example,
// CHECKBOX lists four box states (0 0 1 0) and counts five lines: four box texts plus the caption.
// TEXTAREA counts its empty middle line, so three lines plus the caption give 4.
TEST(DefaultForm, CountsEveryGroupFromItsLines) {
  // Each builder call returns the same form, so the groups come out in call order after the UPDATE
  // group. That is why FILE appears before TEXT here.
  std::string form = DefaultForm("[ Unnamed .CSV Table ]", "convsheet.exe", "Update CSV Plug-in")
                         .file(250, 200, "C:\\sheet.csv", "CSV File Location (or URL)")
                         .text(250, 32, "Spreadsheet", "Palm File Name")
                         .check_boxes({{"Add Date to Name", false},
                                       {"Add Time to Name", false},
                                       {"Add row/col headers", true},
                                       {"Skip first row", false}},
                                      "Options")
                         .number(50, 4, "500", "Maximum Column Width")
                         .text_area(300, 50, 10000, {"a", "", "b"}, "Lines")
                         .radio({"Lectiva", "Generic Doc", "Tabulon Folio"}, 0, "Output Format")
                         .drop_down({"One"}, 0, "Pick")
                         .list_box({"x", "y"}, 1, "List")
                         .str();
  // UPDATE 3 covers three lines: the program file, its archive on the update server, and the
  // update caption.
  EXPECT_EQ(form, "[ Unnamed .CSV Table ]\nUPDATE 3\nconvsheet.exe\n" +
                      std::string(maker::kUpdateServer) +
                      "/download/plugins/convsheet.zip\nUpdate CSV Plug-in\n"
                      "FILE 2 250 200\nC:\\sheet.csv\nCSV File Location (or URL)\n"
                      "TEXT 2 250 32\nSpreadsheet\nPalm File Name\n"
                      "CHECKBOX 5 0 0 1 0\nAdd Date to Name\nAdd Time to Name\n"
                      "Add row/col headers\nSkip first row\nOptions\n"
                      "NUMBER 2 50 4\n500\nMaximum Column Width\n"
                      "TEXTAREA 4 300 50 10000\na\n\nb\nLines\n"
                      "RADIO 4 0\nLectiva\nGeneric Doc\nTabulon Folio\nOutput Format\n"
                      "DROPDOWN 2 0\nOne\nPick\n"
                      "LISTBOX 3 1\nx\ny\nList\n");
}

// The archive takes the program's name without ".exe" and adds ".zip". A name with no extension is
// used as it stands.
TEST(DefaultForm, UpdateArchiveIsNamedAfterTheProgram) {
  EXPECT_EQ(maker::update_archive("dedozozu.exe"),
            std::string(maker::kUpdateServer) + "/download/plugins/dedozozu.zip");
  EXPECT_EQ(maker::update_archive("clipnews"),
            std::string(maker::kUpdateServer) + "/download/plugins/clipnews.zip");
}

}  // namespace
}  // namespace plugin
