// clipsky.exe run as the agent runs it, in a fresh work folder, switch by switch and pass by
// pass, with its exact work-file bytes.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "plugins/runtime/maker.h"
#include "plugins/runtime/test_support/plugin_run.h"
#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"

namespace {

using plugin_test::run_plugin;
using Files = std::vector<std::string>;
using kit::crlf;

// Taken from the same runtime header the plug-in uses, so the expected about text and banner
// follow any change to the maker's line.
const std::string kCopyright(plugin::maker::kCopyrightLine);
const std::string kHost = "www.skyreport.com";
// The fetch pass appends the ZIP code and ".html" to this address.
const std::string kZipPages = "http://www.skyreport.com/weather/us/zips/";

TEST(Clipsky, AnswersNameAboutAndForm) {
  // The form that "-p" answers, line by line: the update block with the server's archive path, the
  // ZIP-code NUMBER field, two check boxes both off, and the Lectiva/Generic Doc radio at index 0.
  const std::string form = "Local Weather (" + kHost + ")\nUPDATE 3\nclipsky.exe\n" +
                           std::string(plugin::maker::kUpdateServer) +
                           "/download/plugins/clipsky.zip\nUpdate Weather Plug-in\n"
                           "NUMBER 2 70 5\n\n5-Digit Zip Code\nCHECKBOX 3 0 0\nAdd Date to Name\n"
                           "Add Time to Name\nOptions\nRADIO 3 0\nLectiva\nGeneric Doc\n"
                           "Output Format\n";
  struct {
    const char* arg;
    std::string data;
  } cases[] = {
      {"-n", "Local Weather (" + kHost + ")"},
      {"-a", crlf("Local Weather (" + kHost + ")\nVersion 0.90, September 29, 2000\n" + kCopyright +
                  "\nThis module formats local weather information\nfrom " + kHost +
                  ", converting it into a doc\nfile for viewing on the Palm.\n")},
      {"-p", crlf(form)},
  };
  // Each switch is run once and its answer compared byte for byte; the about text and form are
  // expected with CRLF line ends, the name without any line end.
  for (auto& c : cases) plugin_test::expect_answer("clipsky.exe", c.arg, c.data);
}

// The error switch must give the fetch-failure text, and no switch, "-r1" or an unknown switch
// must each print only the banner.
TEST(Clipsky, ErrorSwitchAndBanner) {
  plugin_test::expect_error_answer("clipsky.exe", "ERROR: Could not fetch requested page");

  const std::string banner = "Local Weather (" + kHost + ")\n" + kCopyright +
                             "\nThis module formats local weather information\nfrom " + kHost +
                             ", converting it into a doc\nfile for viewing on the Palm.\n";
  for (const char* arg : {"", "-r1", "-x"}) {
    kit::TempFolder empty;
    std::optional<std::string> argument;
    // An empty arg stands for running with no argument at all, so the optional stays empty.
    if (*arg) argument = arg;
    EXPECT_EQ(run_plugin(empty.path(), "clipsky.exe", argument).out, banner) << arg;
    // These runs must create no file, not even status.out, in the fresh folder.
    EXPECT_TRUE(kit::folder_names(empty.path()).empty()) << arg;
  }
}

// The stored form as the Task Properties dialog writes it back.
std::string params(const std::string& zip, const std::string& options = "0 0", int format = 0) {
  // options holds the two check-box states (date, time) and format the radio index; every line
  // ends in CRLF as the dialog stores it.
  return crlf(
      "Local Weather\nUPDATE 3\nclipsky.exe\nhttp://h/clipsky.zip\nUpdate\n"
      "NUMBER 2 70 5\n" +
      zip + "\n5-Digit Zip Code\nCHECKBOX 3 " + options +
      "\nAdd Date to Name\nAdd Time to Name\nOptions\nRADIO 3 " + std::to_string(format) +
      "\nLectiva\nGeneric Doc\nOutput Format\n");
}

// An empty ZIP code and a missing params.in both give the bare address followed by ".html".
TEST(Clipsky, FetchPassPutsTheZipCodeIntoTheAddress) {
  const std::string tail = ".html clipin.tmp\r\nMESSAGE Analyzing Page...\r\nRETURN\r\n";
  struct {
    std::optional<std::string> params;
    std::string status;
  } cases[] = {
      {params("12345"), "HTTP " + kZipPages + "12345" + tail},
      {params(""), "HTTP " + kZipPages + tail},
      {std::nullopt, "HTTP " + kZipPages + tail},
  };
  for (auto& c : cases) {
    kit::TempFolder folder;
    if (c.params) kit::write_file(folder / "params.in", *c.params);
    run_plugin(folder.path(), "clipsky.exe", "-s");
    EXPECT_EQ(kit::read_file(folder / "status.out"), c.status);
  }
}

// A local page shaped like the service's: the current conditions between "begin content" and
// "detailed local forecast", the forecast table after "forecast include".
const std::string kPage =
    "<html><head><title>Weather</title></head><body>"
    "<!-- begin content --><table><tr><td>Currently:<br>Sunny &amp; 72&deg;F</td></tr></table>"
    "<p>See the detailed local forecast.</p>"
    "<!-- forecast include --><table><tr><td>Mon<td>Sunny<td>75</tr>"
    "<tr><td>Tue<td>Rain<td>60</tr></table><p>Last updated 10:00</body></html>";
// The literal is split after \xB0 because a hex escape would otherwise take the following F as
// another digit. Each forecast cell is indented three spaces more than the one before it: Mon 3,
// Sunny 6, 75 9.
const std::string kConverted =
    "\r\n\r\nCurrently:\r\nSunny & 72\xB0"
    "F\r\n\r\nSee the \r\n\r\n   Mon\r\n      Sunny\r\n         75\r\n   Tue\r\n      Rain\r\n"
    "         60\r\n\r\n";

// clipout.tmp is expected only when clipin.tmp exists, yet status.out always holds the MAKEDOC and
// DONE lines, because a missing page leaves nothing unwritten.
TEST(Clipsky, ClipPass) {
  struct {
    const char* what;
    std::string params;
    std::optional<std::string> page;
    std::optional<std::string> doc;  // clipout.tmp, if written
    std::string name;
  } cases[] = {
      {"Lectiva", params("12345"), kPage,
       "<HEADER ALIGN=CENTER FONT=1 TEXT=\"Weather Report\">" + kConverted, "Weather for 12345"},
      {"Generic Doc: the title directly followed by the text, then the bookmark declaration",
       params("12345", "0 0", 1), kPage, "Weather Report" + kConverted + "<\x8D>",
       "Weather for 12345"},
      {"no current conditions: both parts are empty", params("1", "0 0", 1),
       "<!-- forecast include --><table><tr><td>Mon</table>", "Weather Report<\x8D>",
       "Weather for 1"},
      {"no forecast: the conditions alone", params("", "0 0", 1),
       "<!-- begin content -->Fog detailed local forecast<table><tr><td>Mon</table>",
       "Weather ReportFog <\x8D>", "Weather for "},
      {"page missing: no Doc text, the build command all the same", params("12345"), std::nullopt,
       std::nullopt, "Weather for 12345"},
      {"a long ZIP code: the name is cut to 31 characters", params(std::string(40, '9')), "",
       "<HEADER ALIGN=CENTER FONT=1 TEXT=\"Weather Report\">",
       "Weather for " + std::string(19, '9')},
  };
  for (auto& c : cases) {
    kit::TempFolder folder;
    kit::write_file(folder / "params.in", c.params);
    if (c.page) kit::write_file(folder / "clipin.tmp", *c.page);
    // The clip pass prints nothing to standard output; everything it says goes into status.out.
    EXPECT_EQ(run_plugin(folder.path(), "clipsky.exe", "-r0").out, "") << c.what;
    if (c.doc) {
      EXPECT_EQ(kit::read_file(folder / "clipout.tmp"), *c.doc) << c.what;
    } else {
      EXPECT_FALSE(std::filesystem::exists(folder / "clipout.tmp")) << c.what;
    }
    EXPECT_EQ(kit::read_file(folder / "status.out"),
              "MAKEDOC clipout.tmp \"" + c.name + "\"\r\nDONE\r\n")
        << c.what;
  }
}

// Options "1 0" turn on only the date, which is expected as the UTC date in mm/dd/yy, after a
// space.
TEST(Clipsky, DateSuffix) {
  kit::TempFolder folder;
  kit::write_file(folder / "params.in", params("12345", "1 0"));
  std::time_t now = std::time(nullptr);
  run_plugin(folder.path(), "clipsky.exe", "-r0");
  char date[16];
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(date, sizeof date, "%m/%d/%y", &utc);
  EXPECT_EQ(kit::read_file(folder / "status.out"),
            "MAKEDOC clipout.tmp \"Weather for 12345 " + std::string(date) + "\"\r\nDONE\r\n");
}

// A Doc text the disk refused is not built: the pass stops the task with an error instead.
TEST(Clipsky, ClipPassReportsAnUnwrittenDocText) {
  kit::TempFolder folder;
  kit::write_file(folder / "params.in", params("12345"));
  kit::write_file(folder / "clipin.tmp", kPage);
  // Every write through this link to /dev/full fails, so the Doc text cannot be written.
  std::filesystem::create_symlink("/dev/full", folder.path() / "clipout.tmp");
  run_plugin(folder.path(), "clipsky.exe", "-r0");
  // No clipout.tmp is left behind, and status.out holds only the ERROR line with no MAKEDOC.
  EXPECT_EQ(kit::folder_names(folder.path()), (Files{"clipin.tmp", "params.in", "status.out"}));
  EXPECT_EQ(kit::read_file(folder / "status.out"), "ERROR Couldn't write clipout.tmp\r\n");
}

}  // namespace
