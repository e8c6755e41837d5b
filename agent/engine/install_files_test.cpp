// Output paths and installing files into a folder, on real files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "agent/engine/hotsync.h"
#include "tests/kit/file_bytes.h"
#include "tests/support/fake_palm_desktop.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/test_base_folder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> sorted_files(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class InstallFilesTest : public ::testing::Test {
 protected:
  InstallFilesTest() {
    agent.palm.users = {{"Jo Smith", "palm/SmithJ/Install"}, {"Ann", "palm/AnnB/Install"}};
  }
  TestBaseFolder base;
  RecordingFrontEnd front;
  Agent agent{front};
};

TEST_F(InstallFilesTest, OutputPaths) {
  struct Case {
    const char* target;
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {"Jo Smith", "", "palm/SmithJ/Install"},
      {"Jo Smith", "Daily News", "palm/SmithJ/Install/Daily_News.pdb"},
      {"jo smith", "Daily News", "jo smith/Daily_News.pdb"},  // letter case counts
      {"/tmp/out", "Stock Report 3/4", "/tmp/out/Stock_Report_3_4.pdb"},
      {"/tmp/out", "\"Quoted\"", "/tmp/out/Quoted.pdb"},
      {"/tmp/out", "\"x\"\"", "/tmp/out/x_.pdb"},
      {"/tmp/out",
       "Caf\xe9-\xa0"
       "1",
       "/tmp/out/Caf___1.pdb"},
      {"/tmp/out", "", "/tmp/out"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(make_output_path(agent, c.target, c.name), c.path) << c.target << " " << c.name;
  }
}

TEST_F(InstallFilesTest, InstallsDatabasesUnderTheirHeaderNames) {
  fs::create_directories("work/ziptmp/sub.pdb");
  fs::create_directories("out");
  const std::string news = palm_database_bytes("Daily News 5/12", false);
  const std::string app = palm_database_bytes("My App", true);
  kit::write_file("work/ziptmp/News.PDB", news);
  kit::write_file("work/ziptmp/app.prc", app);
  kit::write_file("work/ziptmp/readme.txt", "read me");
  kit::write_file("work/ziptmp/short.pdb", std::string(33, 'S'));
  kit::write_file("work/ziptmp/noname.pdb", palm_database_bytes("", false));
  // Four characters are too short for a database name: the file keeps its own.
  kit::write_file("work/ziptmp/.pdb", palm_database_bytes("Hidden", false));
  kit::write_file("out/Daily_News_5_12.pdb", "old");

  agent.settings.verbose_log = 1;
  install_files(agent, "out", "work\\ziptmp\\*", true);
  EXPECT_EQ(sorted_files("out"),
            (std::vector<std::string>{".pdb", "Daily_News_5_12.pdb", "My_App.prc", "noname.pdb",
                                      "readme.txt", "short.pdb"}));
  EXPECT_EQ(kit::read_file("out/Daily_News_5_12.pdb"), news);
  EXPECT_EQ(kit::read_file("out/My_App.prc"), app);
  EXPECT_EQ(kit::read_file("out/readme.txt"), "read me");
  std::vector<std::string> lines = front.history;
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "  Installing out/.pdb", "  Installing out/Daily_News_5_12.pdb",
                       "  Installing out/My_App.prc", "  Installing out/noname.pdb",
                       "  Installing out/readme.txt", "  Installing out/short.pdb"}));
}

TEST_F(InstallFilesTest, WithoutRenameFilesKeepTheirNames) {
  fs::create_directories("work/ziptmp");
  fs::create_directories("out");
  kit::write_file("work/ziptmp/News.PDB", palm_database_bytes("Daily News", false));
  kit::write_file("work/clipin.tmp", "clip");
  install_files(agent, "out", "work/ziptmp/*.pdb", false);
  install_files(agent, "out", "work/*.tmp", true);
  EXPECT_EQ(sorted_files("out"), (std::vector<std::string>{"News.PDB", "clipin.tmp"}));
  EXPECT_TRUE(front.history.empty());
}

TEST_F(InstallFilesTest, AMissingFolderFailsQuietly) {
  fs::create_directories("work/ziptmp");
  kit::write_file("work/ziptmp/a.pdb", palm_database_bytes("A", false));
  install_files(agent, "missing", "work/ziptmp/*.pdb", true);
  EXPECT_FALSE(std::filesystem::exists("missing"));
  EXPECT_TRUE(front.history.empty());
}

}  // namespace
