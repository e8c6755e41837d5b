// The page clipper from start to finish: a task made from the plug-in's own default form,
// its values filled in and saved as the task properties dialog saves them, run by the
// headless runner against a local web server, gives a Doc that decodes to the clipped text.
// A page the server doesn't have (404) is a failed fetch: the Doc holds the other pages.
// With the verbose log on, every step of the run shows in the history, in order. A UTF-8
// page reached over https through a redirect gives the Doc of its Windows-1252 twin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "agent/config/settings_store.h"
#include "agent/engine/task_store.h"
#include "platform/registry.h"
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

// Replaces the first form line equal to `from` by `to` (several lines for one).
void fill_in(Lines& form, const std::string& from, const Lines& to) {
  auto at = std::find(form.begin(), form.end(), from);
  ASSERT_NE(at, form.end()) << from;
  at = form.erase(at);
  form.insert(at, to.begin(), to.end());
}

// A base folder with the real clipper and Doc builder, a local server with one page, and
// task 0 made from the clipper's default form with the two pages and the given format.
class ClipperTask {
 public:
  // `paths`: the server's pages the task clips; none: the page and the missing one.
  explicit ClipperTask(const std::string& format, const Lines& paths = {}) {
    Lines pages = {page, missing};
    if (!paths.empty()) pages.clear();
    for (const std::string& path : paths) pages.push_back(server.url(path));
    base.link_built_plugin("clippage.exe");
    base.link_built_tool("Lectpress.exe");
    std::filesystem::create_directories("docs");
    server.set_reply("/a.html", HttpTestServer::ok("<html><head><title>A Page</title></head>"
                                                   "<body><h1>Hi</h1><p>Some text.</body></html>"));
    RecordingFrontEnd front;
    Agent agent(front);
    EXPECT_EQ(add_task(agent, "clippage.exe", base.path() + "/docs"), 0);
    Lines record = kit::split_lines(kit::read_file(kSettingsFile), "\r\n");
    Lines form(record.begin() + 5, record.end());
    fill_in(form, "Clipped Document", {"Test Clip"});
    pages.insert(pages.begin(), "TEXTAREA " + std::to_string(pages.size() + 1) + " 300 50");
    fill_in(form, "TEXTAREA 2 300 50 10000", pages);
    fill_in(form, "http://[ insert URLs or file paths here on separate lines ]", {});
    fill_in(form, "RADIO 3 0", {format});
    EXPECT_TRUE(save_task(agent, 0, "clippage.exe", record[2], "Clip it", form));
  }

  // The history of `Pelliver --run 0` after its start line. The run fails (status 1) when
  // it wrote an error, as for the missing page.
  Lines run(int expected_status = 0) const {
    kit::Ran ran = kit::run_program({kPelliver, "--run", "0"}, kHistoryBytes);
    EXPECT_EQ(ran.status, expected_status) << ran.out << ran.err;
    Lines history = kit::split_lines(ran.out, "\n");
    EXPECT_GE(history.size(), 2u);
    return history.size() < 2 ? history : Lines(history.begin() + 2, history.end());
  }

  TestBaseFolder base;
  HttpTestServer server;
  const std::string page = server.url("/a.html");
  const std::string missing = server.url("/missing.html");
};

TEST(ClipperEndToEnd, ClipsPagesFromTheDefaultFormIntoADoc) {
  struct Case {
    std::string format;  // the output format's radio group as saved
    std::string expected_text;
  } cases[] = {
      {"RADIO 3 0",
       "@A\n<HEADER ALIGN=CENTER STYLE=UNDERLINED FONT=1 TEXT=\"A Page\">\n\n\n"
       "<HEADER STYLE=UNDERLINED ALIGN=CENTER FONT=1 TEXT=\"Hi\">\n\nSome text."},
      {"RADIO 3 1", "@A\n\nA Page\n\n\nHi\n\n\nSome text.<\x8D>"},
  };
  for (const Case& c : cases) {
    ClipperTask task(c.format);
    EXPECT_EQ(task.run(1), (Lines{">Fetching:\xA0" + task.page, ">Fetching:\xA0" + task.missing,
                                  "! WARNING: The server answered 404 for " + task.missing,
                                  "! ERROR: Can't fetch requested file", "  Analyzing Page(s)...",
                                  "  Making Doc Test Clip...", "  Task Complete"}));
    std::string expected = c.expected_text;
    expected.replace(expected.find("@A"), 2, task.page);
    EXPECT_EQ(doc_text("docs/Test_Clip.pdb"), expected) << c.format;
  }
}

TEST(ClipperEndToEnd, VerboseLogShowsEveryStep) {
  ClipperTask task("RADIO 3 0");
  const uint32_t on = 1;
  ASSERT_EQ(platform::write_setting(std::string(kSettingsKey) + "verbose_log", &on, sizeof on,
                                    platform::REG_BINARY),
            0);
  const std::string port = std::to_string(task.server.port());
  auto fetch = [&](const std::string& url, const std::string& path, const std::string& file,
                   const Lines& outcome) {
    Lines lines{" HTTP " + url + " " + file + " -o",
                ">Fetching:\xA0" + url + " to " + file,
                "Connecting to 127.0.0.1:" + port,
                "GET " + path + " HTTP/1.1",
                "Host: 127.0.0.1:" + port,
                "User-Agent: Mozilla/4.0 (compatible; MSIE 5.0; Windows 98)",
                "Accept: */*",
                "Accept-Encoding: gzip",
                ""};
    lines.insert(lines.end(), outcome.begin(), outcome.end());
    return lines;
  };
  Lines expected{">Calling plugins\\clippage.exe -s"};
  for (const Lines& part : {fetch(task.page, "/a.html", "clip0000.tmp", {"  Fetched 84 bytes"}),
                            fetch(task.missing, "/missing.html", "clip0001.tmp",
                                  {"! WARNING: The server answered 404 for " + task.missing,
                                   "! ERROR: Can't fetch requested file"}),
                            Lines{" MESSAGE Analyzing Page(s)...", "  Analyzing Page(s)...",
                                  " RETURN", ">Calling plugins\\clippage.exe -r0",
                                  " MAKEDOC clipout.tmp \"Test Clip\"", "  Making Doc Test Clip...",
                                  ">Calling tools\\Lectpress.exe clipout.tmp \"" +
                                      task.base.path() + "/docs/Test_Clip.pdb\" \"Test Clip\" ",
                                  " DONE", "  Task Complete"}}) {
    expected.insert(expected.end(), part.begin(), part.end());
  }
  EXPECT_EQ(task.run(1), expected);
}

TEST(ClipperEndToEnd, AUtf8PageOverHttpsGivesTheDocOfItsWindows1252Twin) {
  const std::string head = "<html><head><title>Prices</title>";
  const std::string utf8_page =
      head +
      "<meta charset=\"utf-8\"></head><body><p>caf\xC3\xA9 \xE2\x80\x94 5 \xE2\x82\xAC</body>";
  const std::string cp1252_page = head + "</head><body><p>caf\xE9 \x97 5 \x80</body>";
  TestBaseFolder certificates;
  TestCertificate certificate = make_test_certificate(certificates.path(), "site");
  setenv("PELLIVER_CA_FILE", certificate.cert_file.c_str(), 1);
  HttpTestServer secure(HttpTestServer::with_tls(certificate));
  secure.set_reply("/prices.html", HttpTestServer::ok(utf8_page));

  ClipperTask task("RADIO 3 1", {"/prices.html"});
  const std::string address = task.server.url("/prices.html");
  // The same task over the page behind a redirect to https, then over its twin.
  std::vector<std::string> texts;
  for (const HttpTestServer::Reply& reply :
       {HttpTestServer::status("HTTP/1.1 301 Moved Permanently",
                               "Location: " + secure.url("/prices.html") + "\r\n"),
        HttpTestServer::ok(cp1252_page)}) {
    task.server.set_reply("/prices.html", reply);
    EXPECT_EQ(task.run(), (Lines{">Fetching:\xA0" + address, "  Analyzing Page(s)...",
                                 "  Making Doc Test Clip...", "  Task Complete"}));
    texts.push_back(doc_text("docs/Test_Clip.pdb"));
  }
  unsetenv("PELLIVER_CA_FILE");
  EXPECT_EQ(texts[0], texts[1]);
  EXPECT_NE(texts[0].find("caf\xE9 \x97 5 \x80"), std::string::npos) << texts[0];
}

}  // namespace
