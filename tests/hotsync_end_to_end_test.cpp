// Fetch, unpack, install and convert through the headless runner: a zip served by a local
// HTTP server is fetched, unpacked, its databases installed for a Palm user (renamed after
// their headers, the user's flag raised) or into a folder, and a Doc built into the same
// target; and the downloader plug-in doing the same for a Palm user.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/fake_palm_desktop.h"
#include "tests/support/http_test_server.h"
#include "tests/support/test_base_folder.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// The history as the agent writes it, in Windows-1252: the C locale shows its bytes unchanged.
const std::string kPelliver = "LC_ALL=C " + std::string(PELLIVER_BASE) + "/Pelliver";

// Output lines without the ">Starting Task" lines, which carry the date and time.
Lines lines_without_starts(const std::string& text) {
  Lines lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    if (!line.starts_with(">Starting Task #")) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

class HotSyncEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base.link_built_tool("unzip.exe");
    base.write_script_tool("Lectpress.exe", "printf 'DOC %s' \"$1\" > \"$2\"");
    fs::create_directories("stage/sub");
    write_file_bytes("stage/sub/News.PDB", news);
    write_file_bytes("stage/app.prc", app);
    write_file_bytes("stage/readme.txt", "read me");
    ASSERT_EQ(run_shell("cd stage && zip -q -r news.zip sub app.prc readme.txt"), 0);
    server.set_reply("/news.zip", HttpTestServer::ok(read_file_bytes("stage/news.zip")));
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
    write_file_bytes("settings.dat",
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
  ASSERT_EQ(run_shell(kPelliver + " --run 0 > out.txt 2> err.txt"), 0)
      << read_file_bytes("out.txt") << read_file_bytes("err.txt");
  EXPECT_EQ(lines_without_starts(read_file_bytes("out.txt")),
            (Lines{"", ">Fetching:\xA0" + server.url("/news.zip"), "  Unzipping files...",
                   "  Making Doc Daily News...", "  Task Complete"}));
  EXPECT_EQ(read_file_bytes("err.txt"), "");
  EXPECT_EQ(read_file_bytes(install + "Daily_News_5_12.pdb"), news);
  EXPECT_EQ(read_file_bytes(install + "Daily_News.pdb"), "DOC clipout.tmp");
  EXPECT_FALSE(file_exists(install + "readme.txt"));
  EXPECT_FALSE(file_exists(install + "My_App.prc"));
  EXPECT_EQ(palm.install_flag(3), 1u);
}

TEST_F(HotSyncEndToEndTest, WithoutPalmDesktopTargetsAreFolders) {
  ASSERT_EQ(run_shell(kPelliver + " --run 1 > out.txt 2> err.txt"), 0)
      << read_file_bytes("out.txt") << read_file_bytes("err.txt");
  // A task for a folder needs no Palm Desktop: nothing is said about its absence.
  EXPECT_EQ(read_file_bytes("err.txt"), "");
  EXPECT_EQ(read_file_bytes("docs/Daily_News_5_12.pdb"), news);
  EXPECT_EQ(read_file_bytes("docs/Daily_News.pdb"), "DOC clipout.tmp");
  EXPECT_EQ(palm.install_flag(3), std::nullopt);
}

TEST_F(HotSyncEndToEndTest, TheDownloaderPlugInInstallsForAPalmUser) {
  add_palm_user();
  base.link_built_plugin("fetchfile.exe");
  write_file_bytes("settings.dat",
                   "TASK 7 fetchfile.exe\r\nUSERS 1\r\nJo Smith\r\nCONFIG 4\r\n"
                   "[ News for Jo ]\r\nFILE 2 300 200\r\n" +
                       server.url("/news.zip") + "\r\nURL/Path to prc, pdb, or Zip\r\n");
  ASSERT_EQ(run_shell(kPelliver + " --run 0 > out.txt 2> err.txt"), 0)
      << read_file_bytes("out.txt") << read_file_bytes("err.txt");
  EXPECT_EQ(lines_without_starts(read_file_bytes("out.txt")),
            (Lines{"", ">Fetching:\xA0" + server.url("/news.zip"), "  Processing File...",
                   "  Unzipping files...", "  Task Complete"}));
  EXPECT_EQ(read_file_bytes(install + "Daily_News_5_12.pdb"), news);
  EXPECT_EQ(read_file_bytes(install + "My_App.prc"), app);
  EXPECT_FALSE(file_exists(install + "readme.txt"));
  EXPECT_EQ(palm.install_flag(3), 1u);
}

}  // namespace
