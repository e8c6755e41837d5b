// The quote, auction, software-site, homepage and weather clippers from start to finish: a
// task made from each plug-in's own default form, its values filled in and saved as the task
// properties dialog saves them, run by the headless runner with the local web server as the
// proxy for the outside sites, gives the database the plug-in promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "agent/config/settings_store.h"
#include "agent/engine/task_store.h"
#include "platform/registry.h"
#include "plugins/runtime/maker.h"
#include "tests/kit/file_bytes.h"
#include "tests/kit/run_program.h"
#include "tests/support/http_test_server.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/test_base_folder.h"
#include "tools/lectpress/doc_decode.h"
#include "tools/palmdb/palm_database.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kPelliver = std::string(PELLIVER_BASE) + "/Pelliver";
// The history as the agent writes it, in Windows-1252: the C locale shows its bytes unchanged.
const kit::RunOptions kHistoryBytes{.env = {{"LC_ALL", "C"}}};

// A Doc database's text records (those record 0 counts) decoded and joined, and the records
// after them joined as they are (a folio's source).
struct DocContent {
  std::string text;
  std::string rest;
};

DocContent read_doc(const std::string& path) {
  palmdb::Database database;
  if (!palmdb::read_database(path, database) || database.records.empty()) return {"(none)", ""};
  const std::string& header = database.records[0].data;
  size_t text_records = header.size() < 10 ? 0
                                           : static_cast<unsigned char>(header[8]) * 256u +
                                                 static_cast<unsigned char>(header[9]);
  DocContent content;
  for (size_t i = 1; i < database.records.size(); ++i) {
    const std::string& record = database.records[i].data;
    if (i > text_records) {
      content.rest += record;
      continue;
    }
    auto decoded = lectpress::doc_decode(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(record.data()), record.size()));
    if (!decoded) return {"(bad record)", ""};
    content.text.append(decoded->begin(), decoded->end());
  }
  return content;
}

// A value of the stored form: the line before its caption, or a group's definition line.
void set_line_before(Lines& form, const std::string& caption, const std::string& value) {
  auto at = std::find(form.begin(), form.end(), caption);
  ASSERT_TRUE(at != form.end() && at != form.begin()) << caption;
  *(at - 1) = value;
}

struct Case {
  const char* plugin;
  std::vector<std::pair<std::string, std::string>> values;  // caption, line before it
  std::string url;                                          // the address the plug-in fetches
  std::string page;
  std::string database;     // the name in the history and the file
  std::string making;       // "Doc" or "Folio"
  std::string text;         // the database's text (line ends as the Doc builder keeps them)
  std::string source = "";  // a folio's source, kept after its text
};

const std::string kFolioRows = "\"MSFT\" \"60.50\" \r\n\"ELAN\" \"12.00\" \r\n";

const Case kCases[] = {
    {"clipsky.exe",
     {{"5-Digit Zip Code", "12345"}},
     "http://www.skyreport.com/weather/us/zips/12345.html",
     "<!-- begin content -->Sunny<p>detailed local forecast"
     "<!-- forecast include --><table><tr><td>Mon<td>75</table>",
     "Weather for 12345",
     "Doc",
     "<HEADER ALIGN=CENTER FONT=1 TEXT=\"Weather Report\">Sunny\n\n\n\n   Mon\n      75\n\n"},
    {"clipstock.exe",
     {{"Ticker Symbols", "MSFT ELAN"}},
     "http://quote.mfool.com/simple.asp?symbols=MSFT+ELAN",
     "<table class=financials><tr><td>MSFT<td>60.50</table>format page",
     "Stock Quotes",
     "Doc",
     "<HEADER ALIGN=CENTER FONT=1 TEXT=\"Stock Quotes\">\n\nMSFT\n   60.50\n\n"
     "For investing information, education, and amusement, visit quote.mfool.com."},
    {"clipstock.exe",
     {{"Ticker Symbols", "MSFT ELAN"}, {"Lectiva", "RADIO 4 2"}, {"Palm File Name", "Folio"}},
     "http://quote.mfool.com/simple.asp?symbols=MSFT+ELAN",
     "<table class=financials><tr><td>Ticker<td>Price<td>Chg.<td>Chg. %<td>High<td>Low"
     "<td>Volume<td>Time<tr><td><p>MSFT<td>60.50<tr><td><p>ELAN<td>12.00</table>format page",
     "Folio",
     "Folio",
     "Stock Quotes\n\n"
     "TICKER | PRICE $ | CHG. $ | CHG. % | HIGH LOW | VOLUME\n\n"
     "MSFT   | 60.50\n\n"
     "ELAN   | 12.00\n",
     kFolioRows},
    {"clipbid.exe",
     {{"Search Text", "old radio"}},
     "http://search.ebay.com/search/search.dll?MfcISAPICommand=GetResult&ebaytag1=ebayreg&ht=1&"
     "query=old+radio&ebaytag1code=0&SortProperty=MetaEndSort&SortOrder=%5Ba%5D",
     "<!-- CacheStart --><table><tr><td>Old radio<td>$12.50</table><!-- CacheEnd -->",
     "eBay Results",
     "Doc",
     "<HEADER ALIGN=CENTER FONT=1 TEXT=\"eBay Auction Search\">\n\n\nOld radio\n   $12.50\n\n"
     "Note: Bid counts and amounts may be slightly out of date.\n\nAuction listings and their "
     "figures are the auction site's, reproduced for personal use."},
    {"clipsoft.exe",
     {},
     "http://www.palmgear.com/",
     "<title>PG</title>NEW SOFTWARE</table>Sky Chart Updated Software</table>Tide Log "
     "WIDTH=100% NEW NEWS</table>Contest</table><table>Bye</html>",
     "New on PalmGear",
     "Doc",
     "http://www.palmgear.com/\n\n<HEADER ALIGN=CENTER STYLE=UNDERLINED FONT=1 TEXT=\"PG\">\n\n"
     "<HRULE><BOOKMARK NAME=\"New Software\"> <HEADER FONT=1 TEXT=\"New Software\">Sky Chart \n"
     "<HRULE><BOOKMARK NAME=\"Updated Soft.\"> <HEADER FONT=1 TEXT=\"Updated Software\">Tide "
     "Log \n<HRULE><BOOKMARK NAME=\"New News\"> <HEADER FONT=1 TEXT=\"New News\">Contest\n\n"
     "<HRULE>Bye"},
    {"cliphome.exe",
     {},
     std::string(plugin::maker::kWebSite) + "softhome.htm",
     "<title>Q</title>New Products: Folio maker MORE FOLIOS x MORE RESTAURANTS... Paris webring",
     "Quorvex News",
     "Doc",
     std::string(plugin::maker::kWebSite) +
         "softhome.htm\n<HEADER ALIGN=CENTER STYLE=UNDERLINED FONT=1 TEXT=\"Q\">\n"
         "      New Products: Folio maker  Paris "},
};

TEST(ClippersEndToEnd, EachPluginsTaskGivesItsDatabase) {
  for (const Case& c : kCases) {
    TestBaseFolder base;
    base.link_built_plugin(c.plugin);
    base.link_built_tool("Lectpress.exe");
    base.link_built_tool("Tabpress.exe");
    std::filesystem::create_directories("docs");
    HttpTestServer server;
    server.set_reply(c.url, HttpTestServer::ok(c.page));
    // Every outside site is reached through the local server as the proxy.
    const uint32_t on = 1;
    ASSERT_EQ(platform::write_setting(std::string(kSettingsKey) + "proxy_active", &on, sizeof on,
                                      platform::REG_BINARY),
              0);
    ASSERT_EQ(
        platform::write_setting_text(std::string(kSettingsKey) + "proxy_address", server.url("")),
        0);

    RecordingFrontEnd front;
    Agent agent(front);
    ASSERT_EQ(add_task(agent, c.plugin, base.path() + "/docs"), 0) << c.plugin;
    Lines record = kit::split_lines(kit::read_file(kSettingsFile), "\r\n");
    Lines form(record.begin() + 5, record.end());
    for (const auto& [caption, value] : c.values) set_line_before(form, caption, value);
    ASSERT_TRUE(save_task(agent, 0, c.plugin, record[2], form[0], form)) << c.plugin;

    kit::Ran ran = kit::run_program({kPelliver, "--run", "0"}, kHistoryBytes);
    ASSERT_EQ(ran.status, 0) << c.plugin << ran.out << ran.err;
    Lines history = kit::split_lines(ran.out, "\n");
    ASSERT_GE(history.size(), 2u) << c.plugin;
    EXPECT_EQ(Lines(history.begin() + 2, history.end()),
              (Lines{">Fetching:\xA0" + c.url, "  Analyzing Page...",
                     "  Making " + c.making + " " + c.database + "...", "  Task Complete"}))
        << c.plugin << ran.err;
    std::string file = c.database;
    std::replace(file.begin(), file.end(), ' ', '_');
    DocContent content = read_doc("docs/" + file + ".pdb");
    EXPECT_EQ(content.text, c.text) << c.plugin;
    if (!c.source.empty()) {
      EXPECT_TRUE(content.rest.ends_with(kit::crlf("\" \n") + c.source)) << content.rest;
      EXPECT_TRUE(content.rest.starts_with("LABEL Title\r\n")) << content.rest;
    }
  }
}

}  // namespace
