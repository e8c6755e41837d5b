// clippage.exe run as the agent runs it, in a fresh work folder, switch by switch and pass by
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

const std::string kCopyright(plugin::maker::kCopyrightLine);

// The default form that "-p" answers. Each group's count covers its value lines and its label:
// "TEXTAREA 2" is one placeholder line plus "Download URLs or Paths", "DROPDOWN 6" is five choices
// plus the label, and "CHECKBOX 8" is seven boxes plus "Options". The numbers after the DROPDOWN,
// CHECKBOX and RADIO counts are their preset states.
const std::string kForm =
    "[ Unnamed Clipping Task ]\nUPDATE 3\nclippage.exe\n" +
    std::string(plugin::maker::kUpdateServer) +
    "/download/plugins/clippage.zip\n"
    "Update PageClip Plug-in\nTEXT 2 200 32\nClipped Document\nFile Name on Palm\n"
    "TEXTAREA 2 300 50 10000\nhttp://[ insert URLs or file paths here on separate lines ]\n"
    "Download URLs or Paths\nDROPDOWN 6 0\nFirst\nSecond\nThird\nFourth\nFifth\n"
    "Clip each page from the...\nTEXT 2 250 32\n\noccurance of\nDROPDOWN 6 0\nNext\n"
    "Second Next\nThird Next\nFourth Next\nFifth Next\n   until the...\nTEXT 2 250 32\n\n"
    "   occurance of\nCHECKBOX 8 0 0 1 1 0 0 1\nAdd Date to Name\nAdd Time to Name\n"
    "Include URL in Page\nInclude Title in Page\nInclude start tag\nInclude end tag\n"
    "Convert from HTML\nOptions\nRADIO 3 0\nLectiva\nGeneric Doc\nOutput Format\n";

// The about text and the form go through crlf before they are compared; the name answer is
// compared as it stands.
TEST(Clippage, AnswersNameAboutAndForm) {
  struct {
    const char* arg;
    std::string data;
  } cases[] = {
      {"-n", "* Vezirizuv Evur Azodura"},
      {"-a", crlf("Vezirizuv Evur Azodura Module\nVersion 0.95 October 3, 2000\n" + kCopyright +
                  "\nThis module formats a specified web page or\nsection of a web page or text "
                  "file, converting\nit into a doc file for viewing on the Palm.\n")},
      {"-p", crlf(kForm)},
  };
  for (auto& c : cases) plugin_test::expect_answer("clippage.exe", c.arg, c.data);
}

TEST(Clippage, ReservedErrorSwitch) {
  plugin_test::expect_error_answer("clippage.exe", "ERROR: Could not fetch requested page");
}

// The banner is the about text without its version line, and its description leaves out text
// files; none of these runs may leave a file behind.
TEST(Clippage, UnknownSwitchesPrintTheBannerOnly) {
  const std::string banner = "Vezirizuv Evur Azodura Module\n" + kCopyright +
                             "\nThis module formats a specified web page or\nsection of a web "
                             "page, converting it into a doc\nfile for viewing on the Palm.\n";
  for (const char* arg : {"", "-x", "-S", "-r1", "-r2", "-n0"}) {
    kit::TempFolder folder;
    std::optional<std::string> argument;
    // Only a non-empty switch becomes the argument, so the first entry runs the program with no
    // argument at all.
    if (*arg) argument = arg;
    EXPECT_EQ(run_plugin(folder.path(), "clippage.exe", argument).out, banner) << arg;
    EXPECT_TRUE(kit::folder_names(folder.path()).empty()) << arg;
  }
}

// A stored form as the Task Properties dialog writes it back, with the values of a test.
struct Form {
  // One address or path per line; an empty string keeps its line, and so its number.
  std::vector<std::string> pages{};
  std::string name = "Clipped Document";
  // The index of the chosen drop-down entry, where 0 is First; the pass seeks occurrence index +
  // 1.
  int start_occurrence = 0;
  std::string start_marker{};
  int end_occurrence = 0;
  std::string end_marker{};
  // The seven box states, in the order of their labels in params(): date, time, URL, title, start
  // tag, end tag, convert. The default turns on URL, title and conversion.
  std::string options = "0 0 1 1 0 0 1";
  // 0 chooses Lectiva, 1 chooses Generic Doc.
  int format = 0;

  std::string params() const {
    std::string text =
        "[ Task ]\nUPDATE 3\nclippage.exe\nhttp://h/clippage.zip\nLive Update\n"
        "TEXT 2 200\n" +
        name + "\nFile Name on Palm\nTEXTAREA " + std::to_string(pages.size() + 1) + " 300 50\n";
    for (const std::string& page : pages) text += page + "\n";
    text += "Download URLs or Paths\nDROPDOWN 6 " + std::to_string(start_occurrence) +
            "\nFirst\nSecond\nThird\nFourth\nFifth\nClip each page from the...\nTEXT 2 250\n" +
            start_marker + "\noccurance of\nDROPDOWN 6 " + std::to_string(end_occurrence) +
            "\nNext\nSecond Next\nThird Next\nFourth Next\nFifth Next\n   until the...\n"
            "TEXT 2 250\n" +
            end_marker + "\n   occurance of\nCHECKBOX 8 " + options +
            "\nAdd Date to Name\nAdd Time to Name\nInclude URL in Page\nInclude Title in Page\n"
            "Include start tag\nInclude end tag\nConvert from HTML\nOptions\nRADIO 3 " +
            std::to_string(format) + "\nLectiva\nGeneric Doc\nOutput Format\n";
    return crlf(text);
  }
};

// What each "-s" answer ends with, after one HTTP line per non-empty page.
const std::string kTail = "MESSAGE Analyzing Page(s)...\r\nRETURN\r\n";

TEST(Clippage, FetchPass) {
  // The default form's placeholder line is fetched as an address. In the list "a, empty, c", the
  // empty line is skipped, but c still goes to clip0002.tmp, the index of its line.
  struct {
    const char* what;
    std::optional<std::string> params;
    std::string status;
  } cases[] = {
      {"no params.in: no pages", std::nullopt, kTail},
      {"the default form's placeholder is fetched like any address", crlf(kForm),
       "HTTP http://[ insert URLs or file paths here on separate lines ] clip0000.tmp -o\r\n" +
           kTail},
      {"empty lines keep their numbers",
       Form{.pages = {"http://h/a.html", "", "C:\\pages\\c.htm"}}.params(),
       "HTTP http://h/a.html clip0000.tmp -o\r\nHTTP C:\\pages\\c.htm clip0002.tmp -o\r\n" + kTail},
  };
  for (auto& c : cases) {
    kit::TempFolder folder;
    if (c.params) kit::write_file(folder / "params.in", *c.params);
    // An older, longer status.out must be replaced whole, so that none of its tail survives after
    // the new script.
    kit::write_file(folder / "status.out",
                    "an old script, longer than the new one ........................");
    run_plugin(folder.path(), "clippage.exe", "-s");
    EXPECT_EQ(kit::read_file(folder / "status.out"), c.status) << c.what;
  }
}

// Of the 55 lines, only the first 50 are fetched, into clip0000.tmp to clip0049.tmp.
TEST(Clippage, PageListHoldsFiftyLines) {
  Form form;
  for (int i = 0; i < 55; ++i) form.pages.push_back("http://h/" + std::to_string(i));
  kit::TempFolder folder;
  kit::write_file(folder / "params.in", form.params());
  run_plugin(folder.path(), "clippage.exe", "-s");
  std::string expected;
  for (int i = 0; i < 50; ++i) {
    char file[16];
    std::snprintf(file, sizeof file, "clip%04d.tmp", i);
    expected += "HTTP http://h/" + std::to_string(i) + " " + file + " -o\r\n";
  }
  EXPECT_EQ(kit::read_file(folder / "status.out"), expected + kTail);

  // The list's lines after the fiftieth are dropped, the settings after the list still read.
  form.name = "After The List";
  kit::write_file(folder / "params.in", form.params());
  kit::write_file(folder / "clip0049.tmp", "forty-nine");
  kit::write_file(folder / "clip0050.tmp", "fifty");
  // The work files of the last kept line and the first dropped one are both present, but only
  // clip0049.tmp is clipped: its address line, then its text whole, since it holds no title
  // element and no markers are set.
  run_plugin(folder.path(), "clippage.exe", "-r0");
  EXPECT_EQ(kit::read_file(folder / "clipout.tmp"), "http://h/49\r\nforty-nine");
  EXPECT_EQ(kit::read_file(folder / "status.out"),
            "MAKEDOC clipout.tmp \"After The List\"\r\nDONE\r\n");
}

const std::string kPageA =
    "<html><head><title>A Page</title></head><body><h1>Hi</h1><p>Some text.</body></html>";
// The converter's header for an h1 puts STYLE before ALIGN; the page title's own header, next,
// puts ALIGN first.
const std::string kHeaderOpen = "<HEADER STYLE=UNDERLINED ALIGN=CENTER FONT=1 TEXT=\"";
const std::string kTitleOpen = "<HEADER ALIGN=CENTER STYLE=UNDERLINED FONT=1 TEXT=\"";

struct ClipCase {
  const char* what;
  Form form;
  std::vector<std::pair<std::string, std::string>> pages;  // work file, content
  std::string doc;                                         // clipout.tmp
  std::string name = "Clipped Document";                   // in the MAKEDOC line
};

// In the Fifth case, the start lies after the fifth "|", just past "4". Counted from there, the
// end marker's fifth occurrence is the "|" after "9", which leaves "5|6|7|8|9". In the
// third-occurrence case, the "<p>" count starts after the title, so the "<p>" before the title is
// not counted.
const ClipCase kClipCases[] = {
    {"Lectiva: address, title header, body; a missing page is skipped",
     {.pages = {"http://h/a.html", "http://h/missing.html"}},
     {{"clip0000.tmp", kPageA}},
     "http://h/a.html\r\n" + kTitleOpen + "A Page\">\r\n\r\n\r\n" + kHeaderOpen +
         "Hi\">\r\n\r\nSome text."},
    {"Generic Doc: plain title and body, then the bookmark declaration",
     {.pages = {"http://h/a.html"}, .format = 1},
     {{"clip0000.tmp", kPageA}},
     "http://h/a.html\r\n\r\nA Page\r\n\r\n\r\nHi\r\n\r\n\r\nSome text.<\x8D>"},
    {"a long title becomes several header lines",
     {.pages = {"p"}, .options = "0 0 0 1 0 0 1"},
     {{"clip0000.tmp", "<TITLE lang=en>A rather long page title here</TITLE>x"}},
     kTitleOpen + "A rather long page title" +
         "\">\r\n<HEADER STYLE=UNDERLINED ALIGN=CENTER FONT=1 TEXT=\"here\">\r\nx"},
    {"pages in list order, numbered by line",
     {.pages = {"one", "", "three"}, .options = "0 0 1 0 0 0 1"},
     {{"clip0002.tmp", "third"}, {"clip0000.tmp", "first"}},
     "one\r\nfirstthree\r\nthird"},
    {"no title element: the body starts at the first byte, no header",
     {.pages = {"p"}, .options = "0 0 0 1 0 0 1"},
     {{"clip0000.tmp", "<b>bold</b> text"}},
     "BOLD text"},
    {"a <TITLE that no > closes is no title",
     {.pages = {"p"}, .options = "0 0 0 1 0 0 1"},
     {{"clip0000.tmp", "x<title"}},
     "x"},
    {"after a </TITLE that no > closes, the body begins right after it",
     {.pages = {"p"}, .options = "0 0 0 1 0 0 1"},
     {{"clip0000.tmp", "<title>T</title body"}},
     kTitleOpen + "T\">\r\n body"},
    {"start marker at its third occurrence after the title, end marker",
     {.pages = {"p"},
      .start_occurrence = 2,
      .start_marker = "<p>",
      .end_marker = "END",
      .options = "0 0 0 1 0 0 1",
      .format = 1},
     {{"clip0000.tmp", "<p>a<title>T</title><p>one<p>two<p>three<p>four END five"}},
     "\r\nT\r\nthree\r\n\r\nfour <\x8D>"},
    {"end marker at its second occurrence; a missing start marker starts at the top",
     {.pages = {"p"},
      .start_marker = "nowhere",
      .end_occurrence = 1,
      .end_marker = "|",
      .options = "0 0 0 0 0 0 1"},
     {{"clip0000.tmp", "a|b|c"}},
     "a|b"},
    {"occurrences beyond the drop-downs' range are taken as the last, Fifth",
     {.pages = {"p"},
      .start_occurrence = 2147483647,
      .start_marker = "|",
      .end_occurrence = 2147483647,
      .end_marker = "|",
      .options = "0 0 0 0 0 0 1"},
     {{"clip0000.tmp", "0|1|2|3|4|5|6|7|8|9|10|11"}},
     "5|6|7|8|9"},
    {"not converted: copied byte for byte",
     {.pages = {"file.txt"},
      .start_marker = "x",
      .end_marker = "y",
      .options = "0 0 1 1 0 0 0",
      .format = 1},
     {{"clip0000.tmp", std::string("<title>t</title>x\r\n\x1A\0y", 22)}},
     "file.txt\r\n" + std::string("<title>t</title>x\r\n\x1A\0y", 22)},
    {"include start and end tags: the markers are converted too",
     {.pages = {"p"}, .start_marker = "START", .end_marker = "END", .options = "0 0 0 0 1 1 1"},
     {{"clip0000.tmp", "skipped START middle end tail"}},
     "START middle end"},
    {"include start tag: an end marker like the start marker is counted after it",
     {.pages = {"p"}, .start_marker = "<hr>", .end_marker = "<HR>", .options = "0 0 0 0 1 0 1"},
     {{"clip0000.tmp", "top<hr>middle<hr>bottom"}},
     "\r\n<HRULE>middle"},
    {"without them, only what lies between",
     {.pages = {"p"}, .start_marker = "START", .end_marker = "END", .options = "0 0 0 0 0 0 1"},
     {{"clip0000.tmp", "skipped START middle end tail"}},
     " middle "},
    {"include end tag with a tag as marker, and a marker that does not occur",
     {.pages = {"p", "q"}, .end_marker = "</table>", .options = "0 0 0 0 0 1 1"},
     {{"clip0000.tmp", "<table><tr><td>a</table>b"}, {"clip0001.tmp", "no table"}},
     "\r\n\r\n   a\r\n\r\nno table"},
    {"markers longer than 39 characters are cut",
     {.pages = {"p"}, .start_marker = std::string(39, 'm') + "IGNORED", .options = "0 0 0 0 0 0 1"},
     {{"clip0000.tmp", "a" + std::string(39, 'm') + "b"}},
     "b"},
    {"a name with a double quote is written unchanged",
     {.pages = {}, .name = "My \"Quoted\" Doc"},
     {},
     "",
     "My \"Quoted\" Doc"},
    {"a name is cut to 31 characters",
     {.pages = {}, .name = "A name that is longer than thirty-one characters"},
     {},
     "",
     "A name that is longer than thir"},
};

TEST(Clippage, ClipPass) {
  for (const ClipCase& c : kClipCases) {
    kit::TempFolder folder;
    kit::write_file(folder / "params.in", c.form.params());
    for (const auto& [file, content] : c.pages) kit::write_file(folder / file, content);
    // In every case the pass prints nothing on standard output and answers MAKEDOC, then DONE.
    kit::Ran printed = run_plugin(folder.path(), "clippage.exe", "-r0");
    EXPECT_EQ(kit::read_file(folder / "clipout.tmp"), c.doc) << c.what;
    EXPECT_EQ(kit::read_file(folder / "status.out"),
              "MAKEDOC clipout.tmp \"" + c.name + "\"\r\nDONE\r\n")
        << c.what;
    EXPECT_EQ(printed.out, "") << c.what;
  }
}

// Only pages whose work files exist are scanned: a and c give two pairs of lines, while b's
// missing clip0001.tmp adds none.
TEST(Clippage, ClipPassReportsItsScansOnStandardError) {
  kit::TempFolder folder;
  kit::write_file(folder / "params.in", Form{.pages = {"a", "b", "c"}}.params());
  kit::write_file(folder / "clip0000.tmp", "x");
  kit::write_file(folder / "clip0002.tmp", "y");
  EXPECT_EQ(run_plugin(folder.path(), "clippage.exe", "-r0").err,
            "Scanning title\nScanning body\nScanning title\nScanning body\n");
}

// Without params.in, the name falls back to "Clipped Page" rather than the form's "Clipped
// Document", and an empty clipout.tmp is still built.
TEST(Clippage, ClipPassWithoutParamsBuildsAnEmptyClippedPage) {
  kit::TempFolder folder;
  run_plugin(folder.path(), "clippage.exe", "-r0");
  EXPECT_EQ(kit::read_file(folder / "clipout.tmp"), "");
  EXPECT_EQ(kit::read_file(folder / "status.out"),
            "MAKEDOC clipout.tmp \"Clipped Page\"\r\nDONE\r\n");
}

TEST(Clippage, DateAndTimeSuffixCutTo31) {
  kit::TempFolder folder;
  kit::write_file(folder / "params.in", Form{.options = "1 1 1 1 0 0 1"}.params());
  std::time_t now = std::time(nullptr);
  run_plugin(folder.path(), "clippage.exe", "-r0");
  char date[16];
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The expected date is taken in UTC as month/day/two-digit year. "Clipped Document " plus the
  // date and a blank is 17 + 8 + 1 = 26 characters, so the cut to 31 leaves five characters of the
  // time, which are not compared.
  std::strftime(date, sizeof date, "%m/%d/%y", &utc);
  std::string status = kit::read_file(folder / "status.out");
  const std::string head = "MAKEDOC clipout.tmp \"";
  const std::string tail = "\"\r\nDONE\r\n";
  ASSERT_TRUE(status.starts_with(head) && status.ends_with(tail)) << status;
  std::string name = status.substr(head.size(), status.size() - head.size() - tail.size());
  EXPECT_EQ(name.size(), 31u) << name;
  EXPECT_EQ(name.substr(0, 26), "Clipped Document " + std::string(date) + " ") << name;
}

// A Doc text the disk refused is not built: the pass stops the task with an error instead.
TEST(Clippage, ClipPassReportsAnUnwrittenDocText) {
  kit::TempFolder folder;
  kit::write_file(folder / "params.in", Form{.pages = {"p"}}.params());
  kit::write_file(folder / "clip0000.tmp", kPageA);
  // Writes into /dev/full fail for lack of space, so the pass learns of the failure only when it
  // checks the stream, after converting the whole page.
  std::filesystem::create_symlink("/dev/full", folder.path() / "clipout.tmp");
  kit::Ran printed = run_plugin(folder.path(), "clippage.exe", "-r0");
  // The failed clipout.tmp is removed, the link with it, and no MAKEDOC is asked for.
  EXPECT_EQ(kit::folder_names(folder.path()), (Files{"clip0000.tmp", "params.in", "status.out"}));
  EXPECT_EQ(kit::read_file(folder / "status.out"), "ERROR Couldn't write clipout.tmp\r\n");
  // Standard error still shows the page's scans, so the failure came after clipping.
  EXPECT_TRUE(printed.err.ends_with("Scanning body\n")) << printed.err;
}

// An answer the disk refused is not left half-written: the agent finds no status.out.
TEST(Clippage, AnUnwrittenAnswerLeavesNoWorkFiles) {
  // The form answer goes to data.out and the fetch script to status.out; a refused write leaves
  // the folder empty and names the failure on standard error.
  for (const char* arg : {"-p", "-s"}) {
    kit::TempFolder folder;
    const char* file = arg == std::string("-p") ? "data.out" : "status.out";
    std::filesystem::create_symlink("/dev/full", folder.path() / file);
    kit::Ran printed = run_plugin(folder.path(), "clippage.exe", arg);
    EXPECT_TRUE(kit::folder_names(folder.path()).empty()) << arg;
    EXPECT_NE(printed.err.find("Could not write"), std::string::npos) << arg;
  }
}

}  // namespace
