// clipstock.exe and clipbid.exe run as the agent runs them, in a fresh work folder, switch by
// switch and pass by pass, with their exact work-file bytes.
#include <gtest/gtest.h>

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
const std::string kUpdate(plugin::maker::kUpdateServer);
// The hosts and the auction notice are spelled out here rather than taken from site.h, so the
// expected bytes are fixed by the test itself and a change to the site table shows up as a
// failure.
const std::string kQuoteHost = "quote.mfool.com";
const std::string kAuctionHost = "search.ebay.com";
const std::string kAuctionNotice =
    "Auction listings and their figures are the auction site's, reproduced for personal use.";

// Each program answers "-n" with its display name as it stands, while the "-a" and "-p" answers
// are compared after crlf turns every LF into CR LF.
TEST(Clipstock, AnswersNameAboutAndForm) {
  // In each form group the number after the keyword counts the lines that follow it: UPDATE 3 is
  // the program, the zip address and the button text; TEXT 2 is a value and a caption; CHECKBOX 3
  // and RADIO 4 are the choices plus the group caption, with the chosen values after the count.
  // The query's value line is empty by default.
  const std::string quote_form =
      "Foolish Stocks (" + kQuoteHost + ")\nUPDATE 3\nclipstock.exe\n" + kUpdate +
      "/download/plugins/clipstock.zip\nUpdate Foolish Plug-in\nTEXT 2 500 100\n\n"
      "Ticker Symbols\nTEXT 2 200 30\nStock Quotes\nPalm File Name\nCHECKBOX 3 0 0\n"
      "Add Date to Name\nAdd Time to Name\nOptions\nRADIO 4 0\nLectiva\nGeneric Doc\n"
      "Tabulon Folio\nOutput Format\n";
  // The auction form has the smaller query box (250 by 50 where quotes take 500 by 100) and only
  // two output formats, so its radio group counts three lines.
  const std::string auction_form =
      "eBay Auctions (" + kAuctionHost + ")\nUPDATE 3\nclipbid.exe\n" + kUpdate +
      "/download/plugins/clipbid.zip\nUpdate eBay Plug-in\nTEXT 2 250 50\n\nSearch Text\n"
      "TEXT 2 200 30\neBay Results\nPalm File Name\nCHECKBOX 3 0 0\nAdd Date to Name\n"
      "Add Time to Name\nOptions\nRADIO 3 0\nLectiva\nGeneric Doc\nOutput Format\n";
  // Each row names the program, the one switch it is run with and the exact answer
  // plugin_test::expect_answer must get.
  struct {
    const char* program;
    const char* arg;
    std::string data;
  } cases[] = {
      {"clipstock.exe", "-n", "MFool Stocks (" + kQuoteHost + ")"},
      {"clipstock.exe", "-a",
       crlf("Motley Fool Stocks (" + kQuoteHost + ")\nVersion 0.90 September 29, 2000\n" +
            kCopyright + "\nThis module formats stock quotes from\n" + kQuoteHost +
            ", converting them into a\ndoc file or Tabulon folio for viewing on \nthe Palm.\n")},
      {"clipstock.exe", "-p", crlf(quote_form)},
      {"clipbid.exe", "-n", "eBay Auctions (" + kAuctionHost + ")"},
      {"clipbid.exe", "-a",
       crlf("eBay Auctions (" + kAuctionHost + ")\nVersion 0.90, September 29, 2000\n" +
            kCopyright + "\nThis module formats auction info from\n" + kAuctionHost +
            ", converting them into a\ndoc file for viewing on the Palm.\n")},
      {"clipbid.exe", "-p", crlf(auction_form)},
  };
  for (auto& c : cases) plugin_test::expect_answer(c.program, c.arg, c.data);
}

// An unknown switch, or none, prints the banner: the about text without its version line, and for
// quotes with the line break moved, "for viewing \non the Palm" instead of "for viewing on \nthe
// Palm".
TEST(Clipstock, ErrorSwitchAndBanners) {
  struct {
    const char* program;
    std::string banner;
  } cases[] = {
      {"clipstock.exe", "Motley Fool Stocks (" + kQuoteHost + ")\n" + kCopyright +
                            "\nThis module formats stock quotes from\n" + kQuoteHost +
                            ", converting them into a\ndoc file or Tabulon folio for viewing "
                            "\non the Palm.\n"},
      {"clipbid.exe", "eBay Auctions (" + kAuctionHost + ")\n" + kCopyright +
                          "\nThis module formats auction info from\n" + kAuctionHost +
                          ", converting them into a\ndoc file for viewing on the Palm.\n"},
  };
  for (auto& c : cases) {
    // Both programs give the same error answer.
    plugin_test::expect_error_answer(c.program, "ERROR: Could not fetch requested page");
    // "-r1" and "-s0" are not passes (the passes are "-s" and "-r0"), so they fall to the banner
    // just like no switch at all.
    for (const char* arg : {"", "-r1", "-s0"}) {
      kit::TempFolder empty;
      std::optional<std::string> argument;
      // An empty entry runs the program with no argument at all, rather than with an empty
      // argument.
      if (*arg) argument = arg;
      EXPECT_EQ(run_plugin(empty.path(), c.program, argument).out, c.banner) << c.program << arg;
      // The banner writes no work file: the fresh folder must still be empty afterwards.
      EXPECT_TRUE(kit::folder_names(empty.path()).empty()) << c.program << arg;
    }
  }
}

// The stored forms as the Task Properties dialog writes them back.
std::string quote_params(const std::string& symbols, const std::string& name = "Stock Quotes",
                         int format = 0, const std::string& options = "0 0") {
  // Unlike the default form, the stored form's head has no host, a short update address and a
  // short button text; options are the two check-box values, and format is the radio index, 0
  // Lectiva, 1 Generic Doc, 2 Tabulon Folio, as in the Format enum.
  return crlf(
      "Foolish Stocks\nUPDATE 3\nclipstock.exe\nhttp://h/clipstock.zip\nUpdate\n"
      "TEXT 2 500 100\n" +
      symbols + "\nTicker Symbols\nTEXT 2 200 30\n" + name + "\nPalm File Name\nCHECKBOX 3 " +
      options + "\nAdd Date to Name\nAdd Time to Name\nOptions\nRADIO 4 " + std::to_string(format) +
      "\nLectiva\nGeneric Doc\nTabulon Folio\nOutput Format\n");
}
// Only the search text and the format vary; with two formats the radio index is 0 or 1, and both
// check boxes stay off.
std::string auction_params(const std::string& search, int format = 0) {
  return crlf(
      "eBay Auctions\nUPDATE 3\nclipbid.exe\nhttp://h/clipbid.zip\nUpdate\n"
      "TEXT 2 250 50\n" +
      search +
      "\nSearch Text\nTEXT 2 200 30\neBay Results\nPalm File Name\nCHECKBOX 3 0 0\n"
      "Add Date to Name\nAdd Time to Name\nOptions\nRADIO 3 " +
      std::to_string(format) + "\nLectiva\nGeneric Doc\nOutput Format\n");
}

// The "-s" pass writes status.out as an HTTP line for the site address with the encoded query,
// then the message and RETURN; each blank, control byte and byte from 127 up becomes "+" one for
// one, and every other byte, "&" included, passes unchanged.
TEST(Clipstock, FetchPassEncodesTheQuery) {
  const std::string quotes = "HTTP http://" + kQuoteHost + "/simple.asp?symbols=";
  const std::string auctions = "HTTP http://" + kAuctionHost +
                               "/search/search.dll?MfcISAPICommand=GetResult&ebaytag1=ebayreg&"
                               "ht=1&query=";
  // The auction address goes on after the query; the quote address ends with it.
  const std::string auction_tail = "&ebaytag1code=0&SortProperty=MetaEndSort&SortOrder=%5Ba%5D";
  const std::string tail = " clipin.tmp\r\nMESSAGE Analyzing Page...\r\nRETURN\r\n";
  // Nineteen copies of "ABCD " bring the list to 95 characters before the loop stops.
  std::string long_list;
  while (long_list.size() < 95) long_list += "ABCD ";
  long_list += "XYZW ";  // 100 characters, the most the form takes
  // Every blank, the trailing one too, becomes "+", so the encoded list ends in "+" and keeps its
  // 100 characters.
  std::string long_encoded = long_list;
  for (char& c : long_encoded)
    if (c == ' ') c = '+';
  // "\x01" and "C" are separate literals because a hex escape would swallow the following hex
  // digit. "MSFT AAPL  IBM" shows two blanks giving "++", not one "+", and "caf\xE9 table" gives
  // "caf++table" since the accented byte and the blank each turn into "+". A case without
  // params.in fetches with an empty query.
  struct {
    const char* program;
    std::optional<std::string> params;
    std::string status;
  } cases[] = {
      {"clipstock.exe", quote_params("MSFT AAPL  IBM"), quotes + "MSFT+AAPL++IBM" + tail},
      {"clipstock.exe",
       quote_params("A\tB\x01"
                    "C\x7F"
                    "D&E"),
       quotes + "A+B+C+D&E" + tail},
      {"clipstock.exe", quote_params(long_list), quotes + long_encoded + tail},
      {"clipstock.exe", std::nullopt, quotes + tail},
      {"clipbid.exe", auction_params("caf\xE9 table"),
       auctions + "caf++table" + auction_tail + tail},
      {"clipbid.exe", std::nullopt, auctions + auction_tail + tail},
  };
  for (auto& c : cases) {
    kit::TempFolder folder;
    // Without params no params.in is written, so the program keeps its built-in settings.
    if (c.params) kit::write_file(folder / "params.in", *c.params);
    run_plugin(folder.path(), c.program, "-s");
    EXPECT_EQ(kit::read_file(folder / "status.out"), c.status) << c.program;
  }
}

// A quote page shaped like the service's: the table after the tag that holds "financials",
// the title and the nine heading lines, two rows, the small print, then "format page".
const std::string kQuotePage =
    "<html><head><title>Quotes</title></head><body><table class=\"financials\">"
    "<tr><td>Information as of 4:00pm"
    "<tr><td><p>Ticker<td>Price<td>Chg.<td>Chg. %<td>High<td>Low<td>Volume"
    "<tr><td><p>MSFT<td>60.50<td>+1.25<td>+2.1%<td>61.00<td>59.75<td>21,543,000"
    "<tr><td><p>&Eacute;LAN<td>\"Q\" Corp</table>"
    "<font size=\"-2\">Quotes delayed 20 minutes.</font><p>format page</body></html>";
// The converted quote table: the converter drops "Info" from "Information", leaving "rmation",
// puts each cell of a row on its own line stepped in three more blanks (Price 3, Chg. 6, up to
// Volume 18), ends each row with an empty line, turns "&Eacute;" into the byte 0xC9 and leaves out
// the small print together with its font tag.
const std::string kQuoteText =
    "\r\nrmation as of 4:00pm\r\n\r\nTicker\r\n   Price\r\n      Chg.\r\n         Chg. %\r\n"
    "            High\r\n               Low\r\n                  Volume\r\n\r\nMSFT\r\n"
    "   60.50\r\n      +1.25\r\n         +2.1%\r\n            61.00\r\n               59.75\r\n"
    "                  21,543,000\r\n\r\n\xC9LAN\r\n   \"Q\" Corp\r\n\r\n";
// The quote closing note is the three pieces of closing_note joined, and it follows the text in
// both Doc formats.
const std::string kQuoteNote =
    "For investing information, education, and amusement, visit " + kQuoteHost + ".";

// Only the part between the CacheStart and CacheEnd comments is converted, so "Search" before it
// and "Footer" after it never reach the text.
const std::string kAuctionPage =
    "<html><body><a>Search</a><!-- CacheStart --><table><tr><td>Item<td>Price<td>Bids"
    "<tr><td>Old radio<td>$12.50<td>3</table><!-- CacheEnd --><p>Footer</body></html>";
const std::string kAuctionText =
    "\r\n\r\nItem\r\n   Price\r\n      Bids\r\nOld radio\r\n   $12.50\r\n      3\r\n\r\n";
// The note's first piece carries its own two CR LF pairs, so the notice follows after an empty
// line.
const std::string kAuctionNote =
    "Note: Bid counts and amounts may be slightly out of date.\r\n\r\n" + kAuctionNotice;

// One "-r0" run: the files put into a fresh folder, and the work files expected back.
struct ClipCase {
  const char* what;
  const char* program;
  // An empty string writes no params.in, so the site's built-in settings apply.
  std::string params;
  // Without a page no clipin.tmp is written at all.
  std::optional<std::string> page;
  std::optional<std::string> doc;  // clipout.tmp, if written
  std::string command;             // status.out
};

const ClipCase kClipCases[] = {
    {"quotes, Lectiva", "clipstock.exe", quote_params("MSFT"), kQuotePage,
     "<HEADER ALIGN=CENTER FONT=1 TEXT=\"Stock Quotes\">\r\n" + kQuoteText + kQuoteNote,
     "MAKEDOC clipout.tmp \"Stock Quotes\"\r\nDONE\r\n"},
    {"quotes, Generic Doc", "clipstock.exe", quote_params("MSFT", "My Quotes", 1), kQuotePage,
     "Stock Quotes\r\n" + kQuoteText + kQuoteNote + "<\x8D>",
     "MAKEDOC clipout.tmp \"My Quotes\"\r\nDONE\r\n"},
    {"quotes, no start marker: the title and the note", "clipstock.exe", quote_params("X"),
     "<html>no quotes</html>",
     "<HEADER ALIGN=CENTER FONT=1 TEXT=\"Stock Quotes\">\r\n" + kQuoteNote,
     "MAKEDOC clipout.tmp \"Stock Quotes\"\r\nDONE\r\n"},
    {"quotes, page missing", "clipstock.exe", quote_params("X"), std::nullopt, std::nullopt,
     "MAKEDOC clipout.tmp \"Stock Quotes\"\r\nDONE\r\n"},
    {"quotes without params.in: the built-in name", "clipstock.exe", "", "",
     "<HEADER ALIGN=CENTER FONT=1 TEXT=\"Stock Quotes\">\r\n" + kQuoteNote,
     "MAKEDOC clipout.tmp \"Stock Quotes\"\r\nDONE\r\n"},
    {"auctions, Lectiva: built with -t", "clipbid.exe", auction_params("radio"), kAuctionPage,
     "<HEADER ALIGN=CENTER FONT=1 TEXT=\"eBay Auction Search\">\r\n" + kAuctionText + kAuctionNote,
     "MAKEDOC clipout.tmp \"eBay Results\" -t\r\nDONE\r\n"},
    {"auctions, Generic Doc: without -t", "clipbid.exe", auction_params("radio", 1), kAuctionPage,
     "eBay Auction Search\r\n" + kAuctionText + kAuctionNote + "<\x8D>",
     "MAKEDOC clipout.tmp \"eBay Results\"\r\nDONE\r\n"},
    {"auctions without params.in: the built-in name", "clipbid.exe", "", std::nullopt, std::nullopt,
     "MAKEDOC clipout.tmp \"Auction Search\" -t\r\nDONE\r\n"},
};

TEST(Clipstock, ClipPass) {
  for (const ClipCase& c : kClipCases) {
    kit::TempFolder folder;
    if (!c.params.empty()) kit::write_file(folder / "params.in", c.params);
    if (c.page) kit::write_file(folder / "clipin.tmp", *c.page);
    // The clip pass prints nothing; all it has to say goes into the work files.
    EXPECT_EQ(run_plugin(folder.path(), c.program, "-r0").out, "") << c.what;
    if (c.doc) {
      EXPECT_EQ(kit::read_file(folder / "clipout.tmp"), *c.doc) << c.what;
    } else {
      EXPECT_FALSE(std::filesystem::exists(folder / "clipout.tmp")) << c.what;
    }
    // docout.tmp is written only in folio mode.
    EXPECT_FALSE(std::filesystem::exists(folder / "docout.tmp")) << c.what;
    EXPECT_EQ(kit::read_file(folder / "status.out"), c.command) << c.what;
  }
}

// The folio's fixed head, line by line.
const std::string kFolioHead = crlf(
    "LABEL Title\n\tX\t1\n\tY\t1\n\tFONT\t1\n\tSTYLE\tINVERTED\t\n\tTEXT \" Stock Quotes \"\n"
    "POPWINDOW\n\tBX\t127\n\tBY\t1\n\tBW\t15\n\tBH\t11\n\tBTEXT\t\"?\"\n\tX\t10\n\tY\t25\n"
    "\tW\t140\n\tH\t121\n\tSTYLE\tALIGN_CENTER\n\tTEXT\n\t\t\" \"\n"
    "\t\t\"<$FONT=1>Stock Quotes</$FONT>\"\n\t\t\" \"\n\t\t\"Created with Pelliver \"\n"
    "\t\t\"" +
    std::string(plugin::maker::kCopyrightNotice[0]) + "\"\n\t\t\"" +
    std::string(plugin::maker::kCopyrightNotice[1]) + "\"\n\t\t\" \"\n\t\t\"" +
    std::string(plugin::maker::kWebSite) +
    "\"\n"
    "WINDOW\n\tX 2\n\tY 127\n\tW 156\n\tH 25\n\tSTYLE NO_BORDER ALIGN_CENTER\n\tTEXT\n\t\"" +
    kQuoteHost +
    "\"\n\t\"Inform, educate, and amuse.\"\n"
    "WINDOW\n\tX 2\n\tY 15\n\tW 156\n\th 109\n"
    "\tSTYLE VERT_RULE HORIZ_RULE ALIGN_CENTER BUTTON_SCROLL_E\n"
    "\tTABS 37 82 127 172 217 262 327\n\tTEXT\n"
    "\t\"<$font=1>TICKER</$font>\" \"<$font=1>PRICE $</$font>\" \"<$font=1>CHG. $</$font>\" "
    "\"<$font=1>CHG. %</$font>\" \"<$font=1>HIGH\tLOW</$font>\" \"<$font=1>VOLUME</$font>\" \n");

// Folio mode: the converted text in docout.tmp, the rows of the quote table (after the title
// and headings) in the folio source. A cell's double quote is doubled, and a line that begins
// with an accented letter is a cell like any other.
TEST(Clipstock, FolioModeBuildsTheFolioSource) {
  kit::TempFolder folder;
  // The symbols do not matter to this pass, which reads the page already in clipin.tmp; format 2
  // selects the folio.
  kit::write_file(folder / "params.in", quote_params("MSFT ELAN", "Folio Quotes", 2));
  kit::write_file(folder / "clipin.tmp", kQuotePage);
  run_plugin(folder.path(), "clipstock.exe", "-r0");
  // The folio's doc text has the title as a plain line and no closing note.
  EXPECT_EQ(kit::read_file(folder / "docout.tmp"), "Stock Quotes\r\n" + kQuoteText);
  // The rows start after nine text lines: the title, the as-of line and the seven headings. The
  // empty line after Volume is passed over too. Each later text line becomes a quoted cell with
  // its leading blanks cut, and each empty line closes the row with CR LF. So "\"Q\" Corp" becomes
  // "\"\"\"Q\"\" Corp\"", and the line starting with 0xC9 counts as text.
  EXPECT_EQ(kit::read_file(folder / "clipout.tmp"),
            kFolioHead +
                "\"MSFT\" \"60.50\" \"+1.25\" \"+2.1%\" \"61.00\" \"59.75\" \"21,543,000\" \r\n"
                "\"\xC9LAN\" \"\"\"Q\"\" Corp\" \r\n");
  EXPECT_EQ(kit::read_file(folder / "status.out"),
            "MAKEFOLIO clipout.tmp \"Folio Quotes\"\r\nDONE\r\n");
}

// Without clipin.tmp there is no doc text, so write_folio_source returns true and writes nothing;
// the pass still asks for the folio.
TEST(Clipstock, FolioModeWithoutAPageWritesOnlyTheCommand) {
  kit::TempFolder folder;
  kit::write_file(folder / "params.in", quote_params("MSFT", "Stock Quotes", 2));
  run_plugin(folder.path(), "clipstock.exe", "-r0");
  // Only the input and status.out may be in the folder: neither docout.tmp nor clipout.tmp.
  EXPECT_EQ(kit::folder_names(folder.path()), (Files{"params.in", "status.out"}));
  EXPECT_EQ(kit::read_file(folder / "status.out"),
            "MAKEFOLIO clipout.tmp \"Stock Quotes\"\r\nDONE\r\n");
}

// A text the disk refused is not built: the pass stops the task with an error instead.
TEST(Clipstock, ClipPassReportsAnUnwrittenText) {
  // In folio mode a refused docout.tmp or a refused clipout.tmp reports the same folio source
  // error; a Lectiva Doc names clipout.tmp itself.
  struct {
    int format;
    const char* refused;
    std::string error;
  } cases[] = {
      {0, "clipout.tmp", "ERROR Couldn't write clipout.tmp\r\n"},
      {2, "docout.tmp", "ERROR Couldn't write the folio source\r\n"},
      {2, "clipout.tmp", "ERROR Couldn't write the folio source\r\n"},
  };
  for (auto& c : cases) {
    kit::TempFolder folder;
    kit::write_file(folder / "params.in", quote_params("MSFT", "Q", c.format));
    kit::write_file(folder / "clipin.tmp", kQuotePage);
    // On Linux a link to /dev/full lets the file be opened but makes every write fail for lack of
    // space.
    std::filesystem::create_symlink("/dev/full", folder.path() / c.refused);
    run_plugin(folder.path(), "clipstock.exe", "-r0");
    // The refused name must be gone afterwards, so the link itself has to have been removed.
    EXPECT_FALSE(std::filesystem::exists(folder / c.refused)) << c.refused;
    EXPECT_EQ(kit::read_file(folder / "status.out"), c.error) << c.refused;
  }
}

}  // namespace
