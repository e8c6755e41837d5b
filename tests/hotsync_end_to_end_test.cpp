// Fetch, unpack, install and convert through the headless runner: a zip served by a local
// HTTP server is fetched, unpacked, its databases installed for a Palm user (renamed after
// their headers, the user's flag raised) or into a folder, and a Doc built into the same
// target; and the downloader plug-in doing the same for a Palm user.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/kit/file_bytes.h"
#include "tests/kit/run_program.h"
#include "tests/support/fake_palm_desktop.h"
#include "tests/support/http_test_server.h"
#include "tests/support/test_base_folder.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

const std::string kPelliver = std::string(PELLIVER_BASE) + "/Pelliver";
// The history as the agent writes it, in Windows-1252: the C locale shows its bytes unchanged.
const kit::RunOptions kHistoryBytes{.env = {{"LC_ALL", "C"}}};

// Output lines without the ">Starting Task" lines, which carry the date and time.
Lines lines_without_starts(const std::string& text) {
  Lines lines;
  for (const std::string& line : kit::split_lines(text)) {
    if (!line.starts_with(">Starting Task #")) lines.push_back(line);
  }
  return lines;
}

class HotSyncEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base.link_built_tool("unzip.exe");
    base.write_script_tool("Lectpress.exe", "printf 'DOC %s' \"$1\" > \"$2\"");
    fs::create_directories("stage/sub");
    kit::write_file("stage/sub/News.PDB", news);
    kit::write_file("stage/app.prc", app);
    kit::write_file("stage/readme.txt", "read me");
    ASSERT_EQ(kit::run_program({"zip", "-q", "-r", "news.zip", "sub", "app.prc", "readme.txt"},
                               {.folder = "stage"})
                  .status,
              0);
    server.set_reply("/news.zip", HttpTestServer::ok(kit::read_file("stage/news.zip")));
    base.write_script_plugin(
        "dl.exe",
        "case \"$1\" in\n"
        "-s) printf 'HTTP " +
            server.url("/news.zip") +
            " news.tmp\\r\\nUNZIP news.tmp\\r\\nINSTALL ziptmp\\\\*.pdb\\r\\nRETURN\\r\\n'"
            " > status.out ;;\n"
            "-r0) printf 'Doc text' > clipout.tmp\n"
            "     printf 'MAKEDOC clipout.tmp \"Daily News\" -t\\r\\nDONE\\r\\n' > status.out ;;\n"
            "esac");
    fs::create_directories("docs");
    kit::write_file("settings.dat",
                    "TASK 4 dl.exe\r\nUSERS 1\r\nJo Smith\r\nCONFIG 1\r\nFor Jo\r\n"
                    "TASK 4 dl.exe\r\nUSERS 1\r\n" +
                        base.path() + "/docs\r\nCONFIG 1\r\nTo a folder\r\n");
  }
  void add_palm_user() const {
    palm.register_folder();
    palm.add_user_folder("SmithJ", "Install");
    palm.add_user_folder("Backup", "");
    palm.write_users_dat({{3, "Jo Smith", "SmithJ"}});
  }

  TestBaseFolder base;
  FakePalmDesktop palm;
  HttpTestServer server;
  const std::string news = palm_database_bytes("Daily News 5/12", false);
  const std::string app = palm_database_bytes("My App", true);
  const std::string install = palm.folder() + "/SmithJ/Install/";
};

TEST_F(HotSyncEndToEndTest, FetchesInstallsAndConvertsForAPalmUser) {
  add_palm_user();
  kit::Ran ran = kit::run_program({kPelliver, "--run", "0"}, kHistoryBytes);
  ASSERT_EQ(ran.status, 0) << ran.out << ran.err;
  EXPECT_EQ(lines_without_starts(ran.out),
            (Lines{"", ">Fetching:\xA0" + server.url("/news.zip"), "  Unzipping files...",
                   "  Making Doc Daily News...", "  Task Complete"}));
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(kit::read_file(install + "Daily_News_5_12.pdb"), news);
  EXPECT_EQ(kit::read_file(install + "Daily_News.pdb"), "DOC clipout.tmp");
  EXPECT_FALSE(std::filesystem::exists(install + "readme.txt"));
  EXPECT_FALSE(std::filesystem::exists(install + "My_App.prc"));
  EXPECT_EQ(palm.install_flag(3), 1u);
}

TEST_F(HotSyncEndToEndTest, WithoutPalmDesktopTargetsAreFolders) {
  kit::Ran ran = kit::run_program({kPelliver, "--run", "1"}, kHistoryBytes);
  ASSERT_EQ(ran.status, 0) << ran.out << ran.err;
  // A task for a folder needs no Palm Desktop: nothing is said about its absence.
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(kit::read_file("docs/Daily_News_5_12.pdb"), news);
  EXPECT_EQ(kit::read_file("docs/Daily_News.pdb"), "DOC clipout.tmp");
  EXPECT_EQ(palm.install_flag(3), std::nullopt);
}

TEST_F(HotSyncEndToEndTest, TheDownloaderPlugInInstallsForAPalmUser) {
  add_palm_user();
  base.link_built_plugin("fetchfile.exe");
  kit::write_file("settings.dat",
                  "TASK 7 fetchfile.exe\r\nUSERS 1\r\nJo Smith\r\nCONFIG 4\r\n"
                  "[ News for Jo ]\r\nFILE 2 300 200\r\n" +
                      server.url("/news.zip") + "\r\nURL/Path to prc, pdb, or Zip\r\n");
  kit::Ran ran = kit::run_program({kPelliver, "--run", "0"}, kHistoryBytes);
  ASSERT_EQ(ran.status, 0) << ran.out << ran.err;
  EXPECT_EQ(lines_without_starts(ran.out),
            (Lines{"", ">Fetching:\xA0" + server.url("/news.zip"), "  Processing File...",
                   "  Unzipping files...", "  Task Complete"}));
  EXPECT_EQ(kit::read_file(install + "Daily_News_5_12.pdb"), news);
  EXPECT_EQ(kit::read_file(install + "My_App.prc"), app);
  EXPECT_FALSE(std::filesystem::exists(install + "readme.txt"));
  EXPECT_EQ(palm.install_flag(3), 1u);
}

}  // namespace
