// Live Update against the local test server and local files: what is installed, what is
// kept, and the message that ends each update.
#include "agent/engine/live_update.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/kit/file_bytes.h"
#include "tests/kit/run_program.h"
#include "tests/support/http_test_server.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/test_base_folder.h"

namespace {

namespace fs = std::filesystem;

// The two bodies differ only in the echoed word, so reading plugins/p.exe or p.exe.old shows which
// one was installed.
const std::string kOld = "#!/bin/sh\necho old\n";
const std::string kNew = "#!/bin/sh\necho new\n";
// SHA-256 of kNew.
std::string sha_of_new() {
  // Hashed with file_sha256 itself, so the expected history line needs no digest written out.
  kit::write_file("sha.tmp", kNew);
  std::string sha = file_sha256("sha.tmp");
  fs::remove("sha.tmp");
  return sha;
}

// A zip archive holding `files` (path inside the archive, bytes), made with zip(1).
std::string zip_of(const std::vector<std::pair<std::string, std::string>>& files) {
  // Files are written under zipsrc with their parent folders and zipped from inside it, so a path
  // such as pkg/plugins/p.exe keeps its folders in the archive.
  fs::create_directories("zipsrc");
  std::string names;
  for (const auto& [path, bytes] : files) {
    fs::create_directories(fs::path("zipsrc") / fs::path(path).parent_path());
    kit::write_file(fs::path("zipsrc") / path, bytes);
    names += " '" + path + "'";
  }
  EXPECT_EQ(kit::run_program({"/bin/sh", "-c", "cd zipsrc && zip -q -r ../made.zip" + names}).status,
            0);
  std::string archive = kit::read_file("made.zip");
  fs::remove_all("zipsrc");
  fs::remove("made.zip");
  return archive;
}

class LiveUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A .zip source runs tools/unzip.exe, so it must be in the base folder.
    base.link_built_tool("unzip.exe");
    kit::write_executable("plugins/p.exe", kOld);
  }
  TestBaseFolder base;
  HttpTestServer server;
  RecordingFrontEnd front;
  Agent agent{front};
};

TEST_F(LiveUpdateTest, InstallsFromEachKindOfSource) {
  // Here p.exe sits two folders deep beside a readme, yet unzip's -j still puts it at the top of
  // the unzip folder; local.ZIP shows that the .zip check ignores letter case.
  server.set_reply("/deep.zip",
                   HttpTestServer::ok(zip_of({{"pkg/plugins/p.exe", kNew}, {"readme.txt", "r"}})));
  server.set_reply("/p.exe", HttpTestServer::ok(kNew));
  kit::write_file("local.exe", kNew);
  kit::write_file("local.ZIP", zip_of({{"p.exe", kNew}}));
  const std::string sources[] = {server.url("/deep.zip"), server.url("/p.exe"), "local.exe",
                                 "local.ZIP"};
  for (const std::string& source : sources) {
    SCOPED_TRACE(source);
    // Each pass restores the old plug-in and clears the records, since the pass before left kNew
    // installed and its own lines recorded.
    kit::write_executable("plugins/p.exe", kOld);
    front.boxes.clear();
    front.history.clear();
    const std::string fields[] = {"p.exe", source};
    EXPECT_TRUE(live_update(agent, fields));
    EXPECT_EQ(kit::read_file("plugins/p.exe"), kNew);
    EXPECT_EQ(kit::read_file("plugins/p.exe.old"), kOld);
    // install_plugin sets mode 0755 before the rename.
    EXPECT_EQ(fs::status("plugins/p.exe").permissions() & fs::perms::owner_exec,
              fs::perms::owner_exec);
    ASSERT_EQ(front.boxes.size(), 1u);
    EXPECT_EQ(front.boxes[0].caption, "Plug-in Updated");
    EXPECT_EQ(front.boxes[0].text, "Update Installed");
    ASSERT_FALSE(front.history.empty());
    EXPECT_EQ(front.history.back(),
              "  Updated plug-in p.exe from " + source + ", SHA-256 " + sha_of_new());
    // A zip update clears its unpacked files on success, and the rename leaves no .p.exe.new
    // behind.
    EXPECT_FALSE(fs::exists("work/ziptmp"));
    EXPECT_FALSE(fs::exists("plugins/.p.exe.new"));
  }
}

TEST_F(LiveUpdateTest, FailuresKeepTheOldPlugin) {
  // /missing.zip has no reply set and /empty.exe answers with no bytes; fetch_update counts both
  // as failures.
  server.set_reply("/other.zip", HttpTestServer::ok(zip_of({{"docs/q.exe", "q"}})));
  server.set_reply("/empty.exe", HttpTestServer::ok(""));
  server.set_reply("/p.exe", HttpTestServer::ok(kNew));
  struct Case {
    std::vector<std::string> fields;
    std::string text;
    // Whether the test server sees one request: port 1 and local paths never reach it.
    bool requests_made;
  };
  // Names with a folder part, or empty ones, are refused before any fetch, yet get the "in zip"
  // text.
  const Case cases[] = {
      {{"p.exe", server.url("/other.zip")}, "Can't find update file in zip", true},
      {{"p.exe", server.url("/missing.zip")}, "Can't fetch update file", true},
      {{"p.exe", server.url("/empty.exe")}, "Can't fetch update file", true},
      {{"p.exe", "http://127.0.0.1:1/p.exe"}, "Can't fetch update file", false},
      {{"p.exe", "no/such/file.exe"}, "Can't fetch update file", false},
      {{"p.exe"}, "Can't fetch update file", false},
      {{"../p.exe", server.url("/p.exe")}, "Can't find update file in zip", false},
      {{"sub/p.exe", server.url("/p.exe")}, "Can't find update file in zip", false},
      {{"", server.url("/p.exe")}, "Can't find update file in zip", false},
  };
  size_t requests = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields.size() > 1 ? c.fields[0] + " " + c.fields[1] : "one field");
    front.boxes.clear();
    EXPECT_FALSE(live_update(agent, c.fields));
    ASSERT_EQ(front.boxes.size(), 1u);
    EXPECT_EQ(front.boxes[0].caption, "No update available");
    EXPECT_EQ(front.boxes[0].text, c.text);
    EXPECT_EQ(kit::read_file("plugins/p.exe"), kOld);
    EXPECT_FALSE(fs::exists("plugins/p.exe.old"));
    // ../p.exe would land in the base folder, so nothing may appear there.
    EXPECT_FALSE(fs::exists("p.exe"));
    // Compared with the running total, so each case adds zero or one request; other.zip's unpacked
    // q.exe is never cleared by the failing cases.
    EXPECT_EQ(server.requests().size(), requests + (c.requests_made ? 1 : 0));
    requests = server.requests().size();
  }
  // What an archive without the plug-in held stays unpacked.
  EXPECT_TRUE(fs::exists("work/ziptmp/q.exe"));
}

}  // namespace
