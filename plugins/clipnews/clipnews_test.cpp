// clipnews.exe run as the agent runs it, in a fresh work folder, switch by switch and pass by
// pass, on a small front page and small stories shaped like the news site's, with its exact
// work-file bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plugins/runtime/maker.h"
#include "plugins/runtime/test_support/plugin_run.h"
#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"

namespace {

using kit::crlf;
using plugin_test::run_plugin;
using Files = std::vector<std::string>;

const std::string kCopyright(plugin::maker::kCopyrightLine);
const std::string kError = "ERROR: Could not fetch requested page";

// The -p answer: update lines, then three controls. Each control's number counts its item lines
// plus the title that closes the group (16 for 15 categories and their title). The values after it
// are each checkbox's state or the chosen radio item, here only US News set and Lectiva chosen.
const std::string kForm =
    "CNN News (www.cnn.com)\nUPDATE 3\nclipnews.exe\n" + std::string(plugin::maker::kUpdateServer) +
    "/download/plugins/clipnews.zip\nUpdate News Plug-in\n"
    "CHECKBOX 16 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0\nUS News\nWorld News\nFinance\nTechnology\n"
    "Entertainment\nPolitics\nSports\nTravel\nArts && Style\nFood\nNature\nHealth\nBooks\nLaw\n"
    "Special Features\nCategories (40k each)\nCHECKBOX 3 0 0\nAdd Date to Name\n"
    "Add Time to Name\nOptions\nRADIO 3 0\nLectiva\nGeneric Doc\nOutput Format\n";

// -a and -p answers are expected with CRLF line ends, -n as given.
TEST(Clipnews, AnswersNameAboutFormAndError) {
  struct {
    const char* arg;
    std::string data;
  } cases[] = {
      {"-n", "CNN News (www.cnn.com)"},
      {"-a",
       crlf("CNN News Clipper Module\nVersion 1.01, November 15, 2000\n" + kCopyright +
            "\nThis module intelligently formats web pages\nfrom www.cnn.com, converting them to "
            "a doc\nfile for viewing on the Palm.\n")},
      {"-p", crlf(kForm)},
  };
  for (auto& c : cases) plugin_test::expect_answer("clipnews.exe", c.arg, c.data);
  plugin_test::expect_error_answer("clipnews.exe", kError);
}

TEST(Clipnews, UnknownSwitchesPrintTheBannerOnly) {
  // Unlike the -a answer, the banner has no version line and keeps plain \n line ends.
  const std::string banner = "CNN News Clipper Module\n" + kCopyright +
                             "\nThis module intelligently formats web pages\nfrom www.cnn.com, "
                             "converting them to a doc\nfile for viewing on the Palm.\n";
  // An empty string runs without any argument; -S shows switch letters are case-sensitive, and -r2
  // names a pass that doesn't exist.
  for (const char* arg : {"", "-x", "-r2", "-S"}) {
    kit::TempFolder folder;
    std::optional<std::string> argument;
    if (*arg) argument = arg;
    EXPECT_EQ(run_plugin(folder.path(), "clipnews.exe", argument).out, banner) << arg;
    // Nothing at all is written into the work folder, not even status.out.
    EXPECT_TRUE(kit::folder_names(folder.path()).empty()) << arg;
  }
}

// A stored form with the given category states (15 numbers), suffix states and format.
std::string params(const std::string& categories, int format = 0,
                   const std::string& suffix = "0 0") {
  // format picks the radio item (0 Lectiva, 1 Generic Doc), and suffix gives the Add Date and Add
  // Time states.
  return crlf("CNN News\nUPDATE 3\nclipnews.exe\nhttp://h/clipnews.zip\nUpdate\nCHECKBOX 16 " +
              categories +
              "\nUS News\nWorld News\nFinance\nTechnology\nEntertainment\nPolitics\nSports\n"
              "Travel\nArts && Style\nFood\nNature\nHealth\nBooks\nLaw\nSpecial Features\n"
              "Categories (40k each)\nCHECKBOX 3 " +
              suffix + "\nAdd Date to Name\nAdd Time to Name\nOptions\nRADIO 3 " +
              std::to_string(format) + "\nLectiva\nGeneric Doc\nOutput Format\n");
}

// In kCategories order: US News, World News and Sports chosen.
const std::string kUsWorldSports = "1 1 0 0 0 0 1 0 0 0 0 0 0 0 0";

TEST(Clipnews, FrontPagePass) {
  kit::TempFolder folder;
  kit::write_file(folder / "params.in", params(kUsWorldSports));
  run_plugin(folder.path(), "clipnews.exe", "-s");
  // The first pass only asks the agent to fetch the front page into clipin.tmp and come back.
  EXPECT_EQ(kit::read_file(folder / "status.out"),
            "HTTP http://www.cnn.com/ clipin.tmp\r\nMESSAGE Analyzing Page...\r\nRETURN\r\n");
}

// A front page: a navigation area, then the content area with headlines up to the full story
// link, story links of three categories, and links that are no stories.
const std::string kFrontPage =
    "<html><title>CNN.com</title>\n"
    "<td class=\"ContentArea\"><a href=\"/2000/US/11/15/nav/\">Before the content</a></td>\n"
    "<td class=\"ContentArea\">\n"
    "<h3>Recount goes on</h3><b>Florida</b> counts &amp; waits.\n"
    "<!-- = pop_up = <a href=\"/2000/US/11/15/popup/\">In a comment</a> /pop_up -->\n"
    "<a href=\"/2000/us/11/15/recount/index.html\">Recount: the counties that are still "
    "counting</a>\n"
    "<A HREF=\"/2000/WORLD/europe/11/15/summit/\">Leaders meet</A>\n"
    "<a href=\"#top\">Top</a> <a href=\"/cnnsi/2000/football/11/15/game/\">Big game</a>\n"
    "<a href=\"/2000/US/11/15/hi/\">Hi</a> <a href=\"/US/story.html\">Undated story</a>\n"
    "<a href=\"/cnnfn/2000/11/15/markets/\">Markets slide</a>\n"
    "<a href=\"/2000/US/11/15/vote.asp\">Vote &amp; count</a>\n"
    "<a href=\"/2000/us/11/15/recount/index.html\">FULL STORY</a></td></html>\n";

// What -r0 writes to clipwork.tmp: every category in kCategories order, chosen or not, with its
// matching links in page order. Entities are decoded (&amp; to &), "/2000/us/" matches US News
// despite its case, and the repeated link and the commented-out one are kept. "Before the
// content", "#top", the undated "/US/story.html" and "Hi" are not listed.
const std::string kLinkList =
    "$CAT=US News\r\n"
    "$LINK=/2000/US/11/15/popup/\r\n$TAG=In a comment\r\n"
    "$LINK=/2000/us/11/15/recount/index.html\r\n"
    "$TAG=Recount: the counties that are still counting\r\n"
    "$LINK=/2000/US/11/15/vote.asp\r\n$TAG=Vote & count\r\n"
    "$LINK=/2000/us/11/15/recount/index.html\r\n$TAG=FULL STORY\r\n"
    "$CAT=World News\r\n"
    "$LINK=/2000/WORLD/europe/11/15/summit/\r\n$TAG=Leaders meet\r\n"
    "$CAT=Finance\r\n$LINK=/cnnfn/2000/11/15/markets/\r\n$TAG=Markets slide\r\n"
    "$CAT=Technology\r\n$CAT=Entertainment\r\n$CAT=Politics\r\n"
    "$CAT=Sports\r\n$LINK=/cnnsi/2000/football/11/15/game/\r\n$TAG=Big game\r\n"
    "$CAT=Travel\r\n$CAT=Arts & Style\r\n$CAT=Food\r\n$CAT=Nature\r\n$CAT=Health\r\n"
    "$CAT=Books\r\n$CAT=Law\r\n$CAT=Special Features\r\n$END\r\n";

// The headlines as both formats write them, from the content area up to ">FULL".
const std::string kHeadlines =
    "Recount goes on\r\nFLORIDA counts & waits. Recount: the counties that are still counting "
    "Leaders meet Big game Hi Undated story Markets slide Vote & count ";

// The first 15 characters, "Recount goes on", become a centered heading, the rest follows as text,
// and the $STORIES label ends it, where -r1 later appends.
const std::string kLectivaFrontMatter =
    "<HEADER FONT=1 TEXT=\"  CNN News\">\r\n<HEADER TEXT=\"  www.cnn.com\">"
    "<LINK X=79 TEXT=\"Go to Stories\" TAG=\"$Stories\" HEIGHT=9> \r\n\r\n"
    "<HEADER ALIGN=CENTER FONT=1 TEXT=\"" +
    kHeadlines.substr(0, 15) + "\">" + kHeadlines.substr(15) + "<LABEL NAME=\"$STORIES\">";
// A plain heading's closer is a line end of its own.
const std::string kGenericFrontMatter = "\tCNN News\r\n\twww.cnn.com \r\n\r\n" +
                                        kHeadlines.substr(0, 17) + "\r\n" + kHeadlines.substr(17);

TEST(Clipnews, StoriesPassListsLinksAndFetchesTheChosenCategories) {
  struct {
    int format;
    std::string front_matter;
  } cases[] = {{0, kLectivaFrontMatter}, {1, kGenericFrontMatter}};
  for (auto& c : cases) {
    kit::TempFolder folder;
    kit::write_file(folder / "params.in", params(kUsWorldSports, c.format));
    kit::write_file(folder / "clipin.tmp", kFrontPage);
    run_plugin(folder.path(), "clipnews.exe", "-r0");
    // Only chosen categories are fetched, numbered in list order: Finance's link is listed but not
    // fetched, the repeated recount link is fetched twice (0001 and 0003), and the /cnnsi/ address
    // goes to its own host.
    EXPECT_EQ(kit::read_file(folder / "status.out"),
              "MESSAGE Fetching stories...\r\n"
              "HTTP http://www.cnn.com/2000/US/11/15/popup/ clip0000.tmp -o\r\n"
              "HTTP http://www.cnn.com/2000/us/11/15/recount/index.html clip0001.tmp -o\r\n"
              "HTTP http://www.cnn.com/2000/US/11/15/vote.asp clip0002.tmp -o\r\n"
              "HTTP http://www.cnn.com/2000/us/11/15/recount/index.html clip0003.tmp -o\r\n"
              "HTTP http://www.cnn.com/2000/WORLD/europe/11/15/summit/ clip0004.tmp -o\r\n"
              "HTTP http://sportsillustrated.cnn.com/2000/football/11/15/game/ clip0005.tmp -o\r\n"
              "RETURN\r\n")
        << c.format;
    // The link list is the same in both formats.
    EXPECT_EQ(kit::read_file(folder / "clipwork.tmp"), kLinkList) << c.format;
    EXPECT_EQ(kit::read_file(folder / "clipout.tmp"), c.front_matter) << c.format;
  }
}

TEST(Clipnews, StoriesAreFetchedFromTheirSites) {
  struct {
    std::string link;
    std::string fetched;
  } cases[] = {
      {"/cnnfn/2000/11/15/markets/", "http://cnnfn.cnn.com/2000/11/15/markets/"},
      {"/cnnsi/2000/x/index.shtml", "http://sportsillustrated.cnn.com/2000/x/index.shtml"},
      {"/2000/US/a/story", "http://www.cnn.com/2000/US/a/story/"},
      {"/2000/US/a/b.js", "http://www.cnn.com/2000/US/a/b.js"},
      {"/2000/US/a/b.htm", "http://www.cnn.com/2000/US/a/b.htm"},
      {"/2000/US/a/b.shtml", "http://www.cnn.com/2000/US/a/b.shtml"},
      {"/2000/US/a/b.dhtmlx", "http://www.cnn.com/2000/US/a/b.dhtmlx/"},
      {"/2000/US/a.b/c", "http://www.cnn.com/2000/US/a.b/c"},  // a dot four from the end
  };
  for (auto& c : cases) {
    kit::TempFolder folder;
    // US News, Finance and Sports are chosen, so each case's link is fetched as clip0000.tmp.
    kit::write_file(folder / "params.in", params("1 0 1 0 0 0 1 0 0 0 0 0 0 0 0"));
    kit::write_file(folder / "clipin.tmp", "<a href=\"" + c.link + "\">Story</a>");
    run_plugin(folder.path(), "clipnews.exe", "-r0");
    EXPECT_EQ(kit::read_file(folder / "status.out"),
              "MESSAGE Fetching stories...\r\nHTTP " + c.fetched + " clip0000.tmp -o\r\nRETURN\r\n")
        << c.link;
  }
}

TEST(Clipnews, MissingFrontPage) {
  kit::TempFolder folder;
  kit::write_file(folder / "params.in", params(kUsWorldSports));
  run_plugin(folder.path(), "clipnews.exe", "-r0");
  // Without clipin.tmp no story is asked for and no work file is made.
  EXPECT_EQ(kit::read_file(folder / "status.out"), "MESSAGE Fetching stories...\r\nRETURN\r\n");
  EXPECT_EQ(kit::folder_names(folder.path()), (Files{"params.in", "status.out"}));
  // With no document text the last pass still asks for the database, with the date added.
  kit::write_file(folder / "params.in", params(kUsWorldSports, 0, "1 0"));
  // LC_TIME=C fixes the locale of the date suffix; only the text around it is checked, since the
  // date changes from run to run.
  run_plugin(folder.path(), "clipnews.exe", "-r1", {{"LC_TIME", "C"}});
  std::string status = kit::read_file(folder / "status.out");
  EXPECT_TRUE(status.starts_with("MAKEDOC clipout.tmp \"CNN News ")) << status;
  EXPECT_TRUE(status.ends_with("\"\r\nDONE\r\n")) << status;
  // The last pass creates no clipout.tmp when there is none to add to.
  EXPECT_EQ(kit::folder_names(folder.path()), (Files{"params.in", "status.out"}));
}

// Stories shaped like the site's: each tells where its text begins and ends in its own way.
const std::pair<std::string, std::string> kStories[] = {
    {"clip0000.tmp",
     "<b>menu</b><!-- Start Header Block --><h2>In a comment</h2>"
     "<p>Found &eacute;.<!-- End Body -->after"},
    {"clip0001.tmp",
     "menu<!-- Paste story between here -->The <B>count</B> goes on."
     "<BR>== Relateds == more"},
    {"clip0002.tmp", ""},  // fetched empty: no entry, no section, its number used up
    {"clip0004.tmp", "=== CONTENT ===>Leaders met.<p>Related Information: more"},
    {"clip0005.tmp", "no markers <i>at</i> all"},
};

// The whole index comes first, then each story after a rule and its $TAG label. Story 2 was
// fetched empty and story 3 never, so neither is listed, though both keep their numbers. Each text
// runs from the ">" after its start marker to its end marker, or from the first ">" when it has no
// marker, so clip0005 gives "at all". "\x95" is split from "Big game" so the hex escape doesn't
// take in the B.
const std::string kLectivaIndexAndStories =
    "<BOOKMARK NAME=\"US News\"> <HEADER FONT=1 TEXT=\"US News\">\r\n\r\n"
    "<LINK STYLE=UNDERLINED TEXT=\"\x95In a comment\" TAG=\"$TAG0000\" HEIGHT=9> "
    "<LINK STYLE=UNDERLINED TEXT=\"\x95Recount: the counties that are still\x85\" TAG=\"$TAG0001\" "
    "HEIGHT=9> "
    "<BOOKMARK NAME=\"World News\"> <HEADER FONT=1 TEXT=\"World News\">\r\n\r\n"
    "<LINK STYLE=UNDERLINED TEXT=\"\x95Leaders meet\" TAG=\"$TAG0004\" HEIGHT=9> "
    "<BOOKMARK NAME=\"Sports\"> <HEADER FONT=1 TEXT=\"Sports\">\r\n\r\n"
    "<LINK STYLE=UNDERLINED TEXT=\"\x95"
    "Big game\" TAG=\"$TAG0005\" HEIGHT=9> "
    "\r\n<HRULE><LABEL=\"$TAG0000\">\r\n\r\n<HEADER ALIGN=CENTER FONT=1 TEXT=\"In a comment\">"
    "\r\n\r\nFound \xE9."
    "\r\n<HRULE><LABEL=\"$TAG0001\">The COUNT goes on.\r\n"
    "\r\n<HRULE><LABEL=\"$TAG0004\">Leaders met.\r\n\r\n"
    "\r\n<HRULE><LABEL=\"$TAG0005\">at all";

// The plain format's rule before each story: five blanks, twenty 0x97 bytes and a line end.
const std::string kRule =
    "     \x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\r\n";

// Headings start with byte 0x8D and entries with 0x95 and a blank. Each story follows kRule, and
// the closing "<\x8D>" declares 0x8D as the bookmark mark.
const std::string kGenericIndexAndStories =
    "\r\n\x8D US News\r\n\r\n"
    "\x95 In a comment\r\n\x95 Recount: the counties that are still\x85\r\n"
    "\r\n\x8D World News\r\n\r\n\x95 Leaders meet\r\n"
    "\r\n\x8D Sports\r\n\r\n\x95 Big game\r\n" +
    kRule + "\r\n\r\nIn a comment\r\n\r\n\r\nFound \xE9." + kRule + "The COUNT goes on.\r\n" +
    kRule + "Leaders met.\r\n\r\n" + kRule + "at all<\x8D>";

TEST(Clipnews, AssemblyPassIndexesAndAddsTheFetchedStories) {
  struct {
    int format;
    std::string front_matter;
    std::string added;
  } cases[] = {{0, kLectivaFrontMatter, kLectivaIndexAndStories},
               {1, kGenericFrontMatter, kGenericIndexAndStories}};
  for (auto& c : cases) {
    kit::TempFolder folder;
    kit::write_file(folder / "params.in", params(kUsWorldSports, c.format));
    kit::write_file(folder / "clipin.tmp", kFrontPage);
    run_plugin(folder.path(), "clipnews.exe", "-r0");
    // These stand for the agent's fetches between the passes; clip0003.tmp is never written.
    for (const auto& [file, story] : kStories) kit::write_file(folder / file, story);
    run_plugin(folder.path(), "clipnews.exe", "-r1");
    // -r1 appends, so the front matter from -r0 stays in front.
    EXPECT_EQ(kit::read_file(folder / "clipout.tmp"), c.front_matter + c.added) << c.format;
    // With no suffix chosen, the database keeps the plain name.
    EXPECT_EQ(kit::read_file(folder / "status.out"),
              "MAKEDOC clipout.tmp \"CNN News\"\r\nDONE\r\n");
  }
}

// Index titles are kept up to 145 pixels: a longer one ends in an ellipsis at its last blank
// that fits, or without one at its 31st character.
TEST(Clipnews, IndexTitlesAreShortenedToTheirWidth) {
  const std::string w20(20, 'W');  // 8 pixels each
  // With 8-pixel W's, 145 pixels hold 18. "A " plus twenty W's is cut at its blank, forty W's are
  // cut at the 31st character, and twenty W's (160 pixels) are kept whole.
  struct {
    std::string title;
    std::string entry;
  } cases[] = {
      {"Short title", "Short title"},
      {"A " + w20, "A\x85"},
      {w20 + w20, w20 + std::string(10, 'W') + "\x85"},
      {w20, w20},  // too wide, but no 31st character to put the ellipsis at
  };
  for (auto& c : cases) {
    kit::TempFolder folder;
    kit::write_file(folder / "params.in", params("1 0 0 0 0 0 0 0 0 0 0 0 0 0 0", 1));
    // The link list is written directly, so -r1 runs without -r0.
    kit::write_file(folder / "clipwork.tmp",
                    "$CAT=US News\r\n$LINK=/2000/US/a/\r\n$TAG=" + c.title + "\r\n$END\r\n");
    // An existing, empty clipout.tmp is needed, since a missing one is left out.
    kit::write_file(folder / "clipout.tmp", "");
    // A non-empty story file counts as fetched; an empty one would drop the index entry.
    kit::write_file(folder / "clip0000.tmp", "<p>x");
    run_plugin(folder.path(), "clipnews.exe", "-r1");
    EXPECT_EQ(kit::read_file(folder / "clipout.tmp"),
              "\r\n\x8D US News\r\n\r\n\x95 " + c.entry + "\r\n" + kRule + "x<\x8D>")
        << c.title;
  }
}

// Stories 200 and up are fetched, but the document holds only the first 200 and its index
// lists only those.
TEST(Clipnews, TwoHundredStoriesAtMost) {
  kit::TempFolder folder;
  // Only US News is chosen, in the Generic Doc format.
  kit::write_file(folder / "params.in", params("1 0 0 0 0 0 0 0 0 0 0 0 0 0 0", 1));
  std::string page;
  for (int i = 0; i < 202; ++i)
    page += "<a href=\"/2000/US/" + std::to_string(i) + "/\">Story " + std::to_string(i) + "</a>";
  kit::write_file(folder / "clipin.tmp", page);
  run_plugin(folder.path(), "clipnews.exe", "-r0");
  std::string status = kit::read_file(folder / "status.out");
  // Fetching has no such limit: the 202nd link still goes out, as clip0201.tmp.
  EXPECT_NE(status.find("HTTP http://www.cnn.com/2000/US/201/ clip0201.tmp -o\r\nRETURN\r\n"),
            std::string::npos);
  // What -r0 wrote is kept, so the expected file is this plus the additions.
  std::string before = kit::read_file(folder / "clipout.tmp");
  for (int i = 0; i < 202; ++i) {
    char file[16];
    std::snprintf(file, sizeof file, "clip%04d.tmp", i);
    kit::write_file(folder / file, "<p>Text " + std::to_string(i));
  }
  run_plugin(folder.path(), "clipnews.exe", "-r1");
  std::string expected = "\r\n\x8D US News\r\n\r\n";
  for (int i = 0; i < 200; ++i) expected += "\x95 Story " + std::to_string(i) + "\r\n";
  // Each "<p>Text i" becomes the bare text after its rule, with no line end.
  for (int i = 0; i < 200; ++i) expected += kRule + "Text " + std::to_string(i);
  EXPECT_EQ(kit::read_file(folder / "clipout.tmp"), before + expected + "<\x8D>");
}

}  // namespace
