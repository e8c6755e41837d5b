// clipsoft.exe and cliphome.exe run as the agent runs them, in a fresh work folder, switch by
// switch and pass by pass, with their exact work-file bytes.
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

// The expected texts are built from the same runtime constants the programs use, so a change there
// needs no change here.
const std::string kCopyright(plugin::maker::kCopyrightLine);
const std::string kUpdate(plugin::maker::kUpdateServer);
const std::string kSoftHost = "www.palmgear.com";
const std::string kSoftPage = "http://www.palmgear.com/";
const std::string kHomeHost(plugin::maker::kWebHost);
// The homepage's address is the maker's web site with softhome.htm appended; "-s" must name
// exactly this address.
const std::string kHomePage = std::string(plugin::maker::kWebSite) + "softhome.htm";

// The default form as "-p" prints it, before crlf: the task name, "UPDATE 3" with the program, its
// download address and the update caption, then the three option boxes and the two formats. For
// "clipsoft.exe" the substr drops the last four characters, giving
// ".../download/plugins/clipsoft.zip". The states "0 0 1" leave only Include Title checked, and
// "RADIO 3 0" selects Lectiva.
std::string form(const std::string& task, const std::string& program, const std::string& update) {
  return task + "\nUPDATE 3\n" + program + "\n" + kUpdate + "/download/plugins/" +
         program.substr(0, program.size() - 4) + ".zip\n" + update +
         "\nCHECKBOX 4 0 0 1\nAdd Date to Name\nAdd Time to Name\nInclude Title in Page\n"
         "Options\nRADIO 3 0\nLectiva\nGeneric Doc\nOutput Format\n";
}

const std::string kSoftText =
    "\nThis module formats Software news and\ninformation from the PalmGear web site,\n"
    "converting it into a doc file for viewing\non the Palm.\n";
const std::string kHomeText =
    "\nThis module formats Product news and\ninformation from the Quorvex web site,\n"
    "converting it into a doc file for viewing\non the Palm.\n";

// Each switch that answers prints one text on stdout: "-n" the display name, compared as is, and
// "-a" the about text with its version line and "-p" the default form, both compared in CRLF.
TEST(Clipsoft, AnswersNameAboutAndForm) {
  struct {
    const char* program;
    const char* arg;
    std::string data;
  } cases[] = {
      {"clipsoft.exe", "-n", "PalmGear (" + kSoftHost + ")"},
      {"clipsoft.exe", "-a",
       crlf("PalmGear Homepage Clipper Module\nVersion 0.90, September 29, 2000\n" + kCopyright +
            kSoftText)},
      {"clipsoft.exe", "-p",
       crlf(form("PalmGear Homepage (" + kSoftHost + ")", "clipsoft.exe",
                 "Update PalmGear Plug-in"))},
      {"cliphome.exe", "-n", "Quorvex (" + kHomeHost + ")"},
      {"cliphome.exe", "-a",
       crlf("Quorvex Homepage Clipper Module\nVersion 0.90 September 29, 2000\n" + kCopyright +
            kHomeText)},
      {"cliphome.exe", "-p",
       crlf(
           form("Quorvex Homepage (" + kHomeHost + ")", "cliphome.exe", "Update Quorvex Plug-in"))},
  };
  for (auto& c : cases) plugin_test::expect_answer(c.program, c.arg, c.data);
}

TEST(Clipsoft, ErrorSwitchBannersAndFetchPass) {
  struct {
    const char* program;
    std::string banner;
    std::string page;
  } cases[] = {
      {"clipsoft.exe", "PalmGear Homepage Clipper Module\n" + kCopyright + kSoftText, kSoftPage},
      {"cliphome.exe", "Quorvex Homepage Clipper Module\n" + kCopyright + kHomeText, kHomePage},
  };
  for (auto& c : cases) {
    plugin_test::expect_error_answer(c.program, "ERROR: Could not fetch requested page");
    kit::TempFolder folder;
    // "-s" writes a three-command status.out: HTTP with the page address and vexain.tmp, the
    // message, and RETURN.
    run_plugin(folder.path(), c.program, "-s");
    EXPECT_EQ(kit::read_file(folder / "status.out"),
              "HTTP " + c.page + " vexain.tmp\r\nMESSAGE Analyzing Page...\r\nRETURN\r\n");
    // An empty argument, "-r1" and "-p0" are answered by no pass or text: each prints the banner
    // and leaves its fresh folder without a single file.
    for (const char* arg : {"", "-r1", "-p0"}) {
      kit::TempFolder empty;
      std::optional<std::string> argument;
      // An empty string stands for running the program with no argument at all.
      if (*arg) argument = arg;
      EXPECT_EQ(run_plugin(empty.path(), c.program, argument).out, c.banner) << c.program << arg;
      EXPECT_TRUE(kit::folder_names(empty.path()).empty()) << c.program << arg;
    }
  }
}

// The stored form as the Task Properties dialog writes it back.
std::string params(const std::string& options, int format) {
  // options are the three check-box states in form order and format is the radio's selection;
  // settings.cpp reads only these two groups.
  return crlf("Homepage\nUPDATE 3\nclip.exe\nhttp://h/clip.zip\nUpdate\nCHECKBOX 4 " + options +
              "\nAdd Date to Name\nAdd Time to Name\nInclude Title in Page\nOptions\nRADIO 3 " +
              std::to_string(format) + "\nLectiva\nGeneric Doc\nOutput Format\n");
}

// The software site's home page: new software after the table of its heading, updated
// software after the next table, the news after the table of its heading, the footer table.
const std::string kSoftBody =
    "<table><tr><td>NEW SOFTWARE</td></tr></table>"
    "<b>Sky Chart</b> 1.2 &amp; more<br><a href=\"/s\">More</a> stars<p>"
    "<table><tr><td>Updated Software</td></tr></table>"
    "<td>Tide Log<td>2.0</td>"
    "<table width=100%><tr><td>NEW NEWS</td></tr></table>"
    "Contest &eacute;t&eacute;<table><tr><td>ignored</td></tr></table>"
    "<table border=0><tr><td>Copyright PalmGear</td></tr></table></body></html>";
// With the title in front the page is whole; kSoftBody alone is the titleless page of the fourth
// case.
const std::string kSoftHtml = "<html><head><title>PalmGear</title></head><body>" + kSoftBody;

// CRLF, five blanks, twenty bytes 0x97 and CRLF: the same bytes as kRuleLine in sections.h.
const std::string kRuleLine = "\r\n     " + std::string(20, '\x97') + "\r\n";
std::string heading(const std::string& bookmark, const std::string& text) {
  return "\r\n<HRULE><BOOKMARK NAME=\"" + bookmark + "\"> <HEADER FONT=1 TEXT=\"" + text + "\">";
}
const std::string kNewSoftware = "Sky Chart 1.2 & more\r\nstars\r\n\r\n";
// Traced under the software rules: <b>Sky Chart</b> 1.2 &amp; more<br><a href="/s">More</a>
// stars<p> gives "Sky Chart 1.2 & more", a line break for <br>, "More" dropped as it follows a
// tag, then "stars" and a blank line for <p>. The "ignored" cell still comes out, because the news
// stretch ends at the first /TABLE after it, which closes that cell's table.
const std::string kSoftSections[2] = {
    // Lectiva
    "Sky Chart 1.2 & more\r\nstars\r\n\r\n" + heading("Updated Soft.", "Updated Software") +
        "\r\nTide Log\r\n2.0\r\n\r\n" + heading("New News", "New News") +
        "Contest \xE9t\xE9\r\n\r\nignored\r\n\r\n<HRULE>\r\n\r\nCopyright PalmGear\r\n\r\n",
    // Generic Doc
    "Sky Chart 1.2 & more\r\nstars\r\n\r\n" + kRuleLine + "\x8DUPDATED SOFTWARE" +
        "\r\nTide Log\r\n2.0\r\n\r\n" + kRuleLine + "\x8DNEW NEWS" +
        "Contest \xE9t\xE9\r\n\r\nignored\r\n\r\n" + kRuleLine +
        "\r\n\r\nCopyright PalmGear\r\n\r\n<\x8D>\r\n"};
// The software site's Lectiva title header starts on a fresh line; the homepage's opener below has
// no leading CRLF.
const std::string kSoftTitleOpener = "\r\n<HEADER ALIGN=CENTER STYLE=UNDERLINED FONT=1 TEXT=\"";
const std::string kNewSoftwareHeading = heading("New Software", "New Software");

const std::string kHomeHtml =
    "<html><head><title>Quorvex Software</title></head><body><h2>Welcome</h2>"
    "<p><b>New Products</b><ul><li>Folio maker<li>Recipe clipper</ul>"
    "<a href=\"f.htm\">MORE FOLIOS</a><p>Skipped<a>MORE RESTAURANTS...</a>"
    "<p>Dinner lists for <b>Paris</b>.<p>Join our webring</body></html>";
// Traced: the search for "New Products" stops at its start, so the words are converted; each <li>
// becomes three blanks, byte 0x95 and a blank; "Skipped" lies between MORE FOLIOS and MORE
// RESTAURANTS... and is left out; bold "Paris" comes out in capitals; the text stops before
// "webring".
const std::string kHomeSections =
    "      New Products\r\n\r\n   \x95 Folio maker\r\n   \x95 Recipe clipper\r\n\r\n"
    "\r\n\r\nDinner lists for PARIS.\r\n\r\nJoin our ";
const std::string kHomeTitleOpener = "<HEADER ALIGN=CENTER STYLE=UNDERLINED FONT=1 TEXT=\"";

struct ClipCase {
  const char* what;
  const char* program;
  std::string params;
  // Absent: no vexain.tmp is written, so clip_page writes no Doc text.
  std::optional<std::string> page;
  std::optional<std::string> doc;  // vexaout.tmp, if written
};

// Cases worth tracing: without a title clip_title seeks back to the start, so the sections are
// unchanged; without "New Products" the page is left at its end and only the six leading blanks
// remain; with no params.in the defaults {0, 0, 1} keep the title on.
const ClipCase kClipCases[] = {
    {"software site, Lectiva: the first heading follows the title", "clipsoft.exe",
     params("0 0 1", 0), kSoftHtml,
     kSoftPage + "\r\n" + kSoftTitleOpener + "PalmGear\">\r\n" + kNewSoftwareHeading +
         kSoftSections[0]},
    {"software site, Generic Doc", "clipsoft.exe", params("0 0 1", 1), kSoftHtml,
     kSoftPage + "\r\n\r\nPalmGear" + kRuleLine + "\x8DNEW SOFTWARE" + kSoftSections[1]},
    {"software site without the title: no first heading", "clipsoft.exe", params("0 0 0", 0),
     kSoftHtml, kSoftPage + "\r\n" + kSoftSections[0]},
    {"software site, a page without a title: the sections all the same", "clipsoft.exe",
     params("0 0 1", 0), kSoftBody,
     kSoftPage + "\r\n" + kSoftTitleOpener + "\">\r\n" + kNewSoftwareHeading + kSoftSections[0]},
    {"software site, page missing", "clipsoft.exe", params("0 0 1", 0), std::nullopt, std::nullopt},
    {"homepage, Lectiva", "cliphome.exe", params("0 0 1", 0), kHomeHtml,
     kHomePage + "\r\n" + kHomeTitleOpener + "Quorvex Software\">\r\n" + kHomeSections},
    {"homepage, Generic Doc", "cliphome.exe", params("0 0 1", 1), kHomeHtml,
     kHomePage + "\r\n\r\nQuorvex Software\r\n" + kHomeSections + "<\x8D>"},
    {"homepage, a page without a title: the sections all the same", "cliphome.exe",
     params("0 0 1", 1), kHomeHtml.substr(kHomeHtml.find("<body>")),
     kHomePage + "\r\n\r\n\r\n" + kHomeSections + "<\x8D>"},
    {"homepage without its first marker: the sections are empty", "cliphome.exe",
     params("0 0 0", 0), "<html><body>Nothing yet. MORE RESTAURANTS... webring",
     kHomePage + "\r\n      "},
    {"homepage without params.in: the title is on", "cliphome.exe", "", "<title>T</title>",
     kHomePage + "\r\n" + kHomeTitleOpener + "T\">\r\n      "},
};

TEST(Clipsoft, ClipPass) {
  for (const ClipCase& c : kClipCases) {
    kit::TempFolder folder;
    if (!c.params.empty()) kit::write_file(folder / "params.in", c.params);
    if (c.page) kit::write_file(folder / "vexain.tmp", *c.page);
    kit::Ran printed = run_plugin(folder.path(), c.program, "-r0");
    EXPECT_EQ(printed.out, "") << c.what;
    // The scanning lines come only from write_doc_text, which runs only when vexain.tmp opens.
    EXPECT_EQ(printed.err, c.page ? "Scanning title\nScanning body\n" : "") << c.what;
    if (c.doc) {
      EXPECT_EQ(kit::read_file(folder / "vexaout.tmp"), *c.doc) << c.what;
    } else {
      EXPECT_FALSE(std::filesystem::exists(folder / "vexaout.tmp")) << c.what;
    }
    // status.out asks for the Doc even with no page, because clip_page keeps written true when
    // vexain.tmp is missing; the name is the site's default name.
    std::string name =
        c.program == std::string("clipsoft.exe") ? "New on PalmGear" : "Quorvex News";
    EXPECT_EQ(kit::read_file(folder / "status.out"),
              "MAKEDOC vexaout.tmp \"" + name + "\"\r\nDONE\r\n")
        << c.what;
  }
}

// Options "1 0 1" turn Add Date on; the expected name ends in a blank and the UTC date taken just
// before the run, formatted %m/%d/%y.
TEST(Clipsoft, DateSuffix) {
  kit::TempFolder folder;
  kit::write_file(folder / "params.in", params("1 0 1", 0));
  std::time_t now = std::time(nullptr);
  run_plugin(folder.path(), "cliphome.exe", "-r0");
  char date[16];
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(date, sizeof date, "%m/%d/%y", &utc);
  EXPECT_EQ(kit::read_file(folder / "status.out"),
            "MAKEDOC vexaout.tmp \"Quorvex News " + std::string(date) + "\"\r\nDONE\r\n");
}

// A Doc text the disk refused is not built: the pass stops the task with an error instead.
TEST(Clipsoft, ClipPassReportsAnUnwrittenDocText) {
  kit::TempFolder folder;
  kit::write_file(folder / "vexain.tmp", kSoftHtml);
  // A symlink to /dev/full makes writes to vexaout.tmp fail for lack of space.
  std::filesystem::create_symlink("/dev/full", folder.path() / "vexaout.tmp");
  run_plugin(folder.path(), "clipsoft.exe", "-r0");
  // After the failed write vexaout.tmp is gone, and status.out holds only the error line, with no
  // MAKEDOC.
  EXPECT_EQ(kit::folder_names(folder.path()), (Files{"status.out", "vexain.tmp"}));
  EXPECT_EQ(kit::read_file(folder / "status.out"), "ERROR Couldn't write vexaout.tmp\r\n");
}

}  // namespace
