// The spreadsheet converter from start to finish: a task made from the plug-in's own default
// form, with the address of a CSV file on a local web server and a folio name filled in, run
// by the headless runner, leaves a folio database in the task's folder whose Doc text shows
// the table and whose last record is the folio source the plug-in wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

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

TEST(FolioEndToEnd, ACsvFromTheWebBecomesAFolio) {
  TestBaseFolder base;
  base.link_built_plugin("convsheet.exe");
  base.link_built_tool("Tabpress.exe");
  std::filesystem::create_directories("folios");
  HttpTestServer server;
  server.set_reply("/prices.csv",
                   HttpTestServer::ok("Item,Cost\r\nTea,2\r\n\"Cake, big\",\"3\"\r\n"));
  const std::string url = server.url("/prices.csv");

  RecordingFrontEnd front;
  Agent agent(front);
  ASSERT_EQ(add_task(agent, "convsheet.exe", base.path() + "/folios"), 0);
  Lines record = kit::split_lines(kit::read_file(kSettingsFile), "\r\n");
  ASSERT_GT(record.size(), 5u);
  Lines form(record.begin() + 5, record.end());
  ASSERT_EQ(form.size(), 21u);  // the form after its name line
  fill_in(form, "C:\\sheet.csv", url);
  fill_in(form, "Spreadsheet", "Prices");
  ASSERT_TRUE(save_task(agent, 0, "convsheet.exe", record[2], "Prices", form));

  kit::Ran ran = kit::run_program({kPelliver, "--run", "0"}, kHistoryBytes);
  ASSERT_EQ(ran.status, 0) << ran.out << ran.err;
  Lines history = kit::split_lines(ran.out, "\n");
  ASSERT_GE(history.size(), 2u);
  EXPECT_EQ(Lines(history.begin() + 2, history.end()),
            (Lines{">Fetching:\xA0" + url, "  Analyzing file...", "  Making Folio Prices...",
                   "  Task Complete"}));

  palmdb::Database db;
  ASSERT_TRUE(palmdb::read_database("folios/Prices.pdb", db));
  EXPECT_EQ(db.header.name, "Prices");
  EXPECT_EQ(db.header.type, "TEXt");
  EXPECT_EQ(db.header.creator, "REAd");
  ASSERT_EQ(db.records.size(), 3u);  // record 0, one text record, the source
  const std::string& text_record = db.records[1].data;
  auto text = lectpress::doc_decode(std::span<const uint8_t>(
      reinterpret_cast<const uint8_t*>(text_record.data()), text_record.size()));
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(std::string(text->begin(), text->end()),
            "Prices\n"
            "\n"
            "  | A         | B\n"
            "\n"
            "1 | Item      | Cost\n"
            "\n"
            "2 | Tea       | 2\n"
            "\n"
            "3 | Cake, big | 3\n");
  EXPECT_EQ(db.records[2].data, kit::read_file("work/csvout.tmp"));
}

}  // namespace
