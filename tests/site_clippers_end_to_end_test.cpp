// The news and restaurant clippers from start to finish: a task made from the plug-in's own
// default form, its values filled in and saved as the task properties dialog saves them, run
// by the headless runner with the local test server as the proxy that answers for the sites.
// The news task gives one Doc whose index links reach its stories; the restaurant task, over
// three result pages, a restaurant database built from the plug-in's list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "agent/config/settings_store.h"
#include "agent/engine/task_store.h"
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

// Replaces the first form line equal to `from` by `to`.
void fill_in(Lines& form, const std::string& from, const std::string& to) {
  auto at = std::find(form.begin(), form.end(), from);
  ASSERT_NE(at, form.end()) << from;
  *at = to;
}

// A base folder with the plug-in and its tool, a local server that answers as a proxy, and
// task 0 made from the plug-in's default form with `changes` (line, new line) saved.
class SiteTask {
 public:
  SiteTask(const std::string& plugin, const std::string& tool,
           const std::vector<std::pair<std::string, std::string>>& changes) {
    base.link_built_plugin(plugin);
    base.link_built_tool(tool);
    std::filesystem::create_directories("docs");
    Settings settings;
    settings.proxy_active = 1;
    settings.proxy_address = "127.0.0.1";
    settings.proxy_port = server.port();
    EXPECT_TRUE(save_settings(settings));
    RecordingFrontEnd front;
    Agent agent(front);
    EXPECT_EQ(add_task(agent, plugin, base.path() + "/docs"), 0);
    Lines record = kit::split_lines(kit::read_file(kSettingsFile), "\r\n");
    Lines form(record.begin() + 5, record.end());
    for (const auto& [from, to] : changes) fill_in(form, from, to);
    EXPECT_TRUE(save_task(agent, 0, plugin, record[2], "Site task", form));
  }

  // The history of `Pelliver --run 0` after its start line.
  Lines run() const {
    kit::Ran ran = kit::run_program({kPelliver, "--run", "0"}, kHistoryBytes);
    EXPECT_EQ(ran.status, 0) << ran.out << ran.err;
    Lines history = kit::split_lines(ran.out, "\n");
    EXPECT_GE(history.size(), 2u);
    return history.size() < 2 ? history : Lines(history.begin() + 2, history.end());
  }

  TestBaseFolder base;
  HttpTestServer server;
};

// The text of a Doc database: its text records decoded and joined.
std::string doc_text(const std::string& path) {
  palmdb::Database database;
  if (!palmdb::read_database(path, database)) return "(no database)";
  std::string text;
  for (size_t i = 1; i < database.records.size(); ++i) {
    const std::string& record = database.records[i].data;
    auto decoded = lectpress::doc_decode(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(record.data()), record.size()));
    if (!decoded) return "(bad record)";
    text.append(decoded->begin(), decoded->end());
  }
  return text;
}

TEST(SiteClippersEndToEnd, NewsTaskGivesOneDocWithIndexLinksToItsStories) {
  SiteTask task(
      "clipnews.exe", "Lectpress.exe",
      {{"CHECKBOX 16 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "CHECKBOX 16 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0"}});
  const std::string us = "http://www.cnn.com/2000/US/11/15/recount/index.html";
  const std::string world = "http://www.cnn.com/2000/WORLD/europe/11/15/summit/";
  task.server.set_reply(
      "http://www.cnn.com/",
      HttpTestServer::ok("<div class=ContentArea>nav</div><div class=ContentArea>\n"
                         "<h3>Recount goes on</h3>Counting <a href=\"/2000/US/11/15/recount/"
                         "index.html\">in Florida</a>. <a href=\"/2000/WORLD/europe/11/15/summit/"
                         "\">Leaders meet</a> <a href=\"/2000/TECH/11/15/chip/\">New chip</a>\n"
                         "<a href=\"/2000/US/11/15/recount/index.html\">FULL STORY</a></div>"));
  task.server.set_reply(us, HttpTestServer::ok("<!-- Start Header Block --><h2>Recount</h2>"
                                               "<p>Still counting.<!-- End Body -->"));
  task.server.set_reply(world, HttpTestServer::ok("x<h1>Summit</h1>Leaders met."
                                                  "<p>Related Information"));
  EXPECT_EQ(task.run(),
            (Lines{">Fetching:\xA0http://www.cnn.com/", "  Analyzing Page...",
                   "  Fetching stories...", ">Fetching:\xA0" + us, ">Fetching:\xA0" + us,
                   ">Fetching:\xA0" + world, "  Making Doc CNN News...", "  Task Complete"}));
  EXPECT_EQ(doc_text("docs/CNN_News.pdb"),
            "<HEADER FONT=1 TEXT=\"  CNN News\">\n<HEADER TEXT=\"  www.cnn.com\">"
            "<LINK X=79 TEXT=\"Go to Stories\" TAG=\"$Stories\" HEIGHT=9> \n\n"
            "<HEADER ALIGN=CENTER FONT=1 TEXT=\"Recount goes on\">\n"
            "Counting in Florida. Leaders meet New chip <LABEL NAME=\"$STORIES\">"
            "<BOOKMARK NAME=\"US News\"> <HEADER FONT=1 TEXT=\"US News\">\n\n"
            "<LINK STYLE=UNDERLINED TEXT=\"\x95in Florida\" TAG=\"$TAG0000\" HEIGHT=9> "
            "<LINK STYLE=UNDERLINED TEXT=\"\x95"
            "FULL STORY\" TAG=\"$TAG0001\" HEIGHT=9> "
            "<BOOKMARK NAME=\"World News\"> <HEADER FONT=1 TEXT=\"World News\">\n\n"
            "<LINK STYLE=UNDERLINED TEXT=\"\x95Leaders meet\" TAG=\"$TAG0002\" HEIGHT=9> "
            "\n<HRULE><LABEL=\"$TAG0000\">\n\n<HEADER ALIGN=CENTER FONT=1 TEXT=\"Recount\">\n\n"
            "Still counting."
            "\n<HRULE><LABEL=\"$TAG0001\">\n\n<HEADER ALIGN=CENTER FONT=1 TEXT=\"Recount\">\n\n"
            "Still counting."
            "\n<HRULE><LABEL=\"$TAG0002\">Summit\">\nLeaders met.\n\n");
}

// The database's entry records: type mask, attribute mask, then the name up to its NUL.
struct Entry {
  int type_mask;
  std::string name;
  bool operator==(const Entry&) const = default;
};

std::vector<Entry> entries_of(const palmdb::Database& database) {
  std::vector<Entry> entries;
  for (size_t i = 1; i < database.records.size(); ++i) {
    const std::string& data = database.records[i].data;
    if (data.size() < 5) continue;
    int mask = (static_cast<unsigned char>(data[0]) << 8) | static_cast<unsigned char>(data[1]);
    entries.push_back({mask, data.substr(4, data.find('\0', 4) - 4)});
  }
  return entries;
}

TEST(SiteClippersEndToEnd, RestaurantTaskOverThreePagesGivesARestaurantDatabase) {
  SiteTask task("dedozozu.exe", "Dinpress.exe", {{"Restaurants", "SM Food"}});
  // The place field is the empty line before its caption.
  Lines record = kit::split_lines(kit::read_file(kSettingsFile), "\r\n");
  auto caption = std::find(record.begin(), record.end(), "Zip Code or City, ST");
  ASSERT_NE(caption, record.end());
  *(caption - 1) = "San Mateo, CA";
  RecordingFrontEnd front;
  Agent agent(front);
  ASSERT_TRUE(save_task(agent, 0, "dedozozu.exe", record[2], "Site task",
                        Lines(record.begin() + 5, record.end())));

  const std::string search =
      "http://www.dining-guide.example/SearchUSA/SC_CuisineResult.asp?StateAbbrev=CA&City="
      "San%20Mateo&R=";
  task.server.set_reply(
      search + "1",
      HttpTestServer::ok(kit::crlf("<td class=BContent>20 restaurants found near you</td>\n"
                                   "<td valign=top class=BodyContent><b>Thai House</b><br>\n"
                                   "<b>Cuisine:</b> Thai<br>\n</td></tr>\n<tr>\n</table>\n")));
  task.server.set_reply(search + "8",
                        HttpTestServer::ok("<td valign=top class=BodyContent><b>Golden Dragon"
                                           "</b><br>\n<b>Cuisine:</b> EAST_ASIA<br>\n</td>\n"));
  task.server.set_reply(search + "16",
                        HttpTestServer::ok("<td valign=top class=BodyContent><b>Mama's Pizzeria"
                                           "</b><br>\n5 Elm St</td></table>\n"));
  EXPECT_EQ(task.run(), (Lines{">Fetching:\xA0" + search + "1", "  Analyzing Page...",
                               "  Restaurant listings...", "  Found 20 restaurants",
                               ">Fetching:\xA0" + search + "8", ">Fetching:\xA0" + search + "16",
                               "  Making Restaurant List SM Food...", "  Task Complete"}));
  palmdb::Database database;
  ASSERT_TRUE(palmdb::read_database("docs/SM_Food.pdb", database));
  ASSERT_FALSE(database.records.empty());
  // The categories: American, Far East, Pizza, Thai, Unfiled, then unused ones.
  static const char kLabels[] =
      "\0\0\0\0Custom Labels\0American\0Far East\0Pizza\0Thai\0Unfiled\0Unused\0";
  EXPECT_TRUE(database.records[0].data.starts_with(std::string(kLabels, sizeof kLabels - 1)));
  EXPECT_EQ(entries_of(database),
            (std::vector<Entry>{
                {1 << 3, "Thai House"}, {1 << 1, "Golden Dragon"}, {1 << 2, "Mama's Pizzeria"}}));
}

}  // namespace
