// Fetching from a network that comes up only when dialled: the HTTP command finds it
// unreachable, dials through the test dial-up module, fetches again; the front end hangs up
// after the run. In the engine, and through the headless runner as cron would start it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "agent/config/settings_store.h"
#include "agent/engine/task_runner.h"
#include "agent/net/dial_up.h"
#include "agent/net/http_fetch.h"
#include "tests/kit/file_bytes.h"
#include "tests/kit/run_program.h"
#include "tests/support/fake_secret_store.h"
#include "tests/support/http_test_server.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/test_base_folder.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kTestModule = PELLIVER_TEST_DIALUP_DIR "/" PELLIVER_DIALUP_MODULE_NAME;

class DialAndRetryTest : public ::testing::Test {
 protected:
  DialAndRetryTest() {
    // The network comes up when the module dials: the server starts listening then.
    setenv("PELLIVER_TEST_DIAL_LISTEN_FD", std::to_string(server.socket_fd()).c_str(), 1);
    setenv("PELLIVER_TEST_DIAL_LOG", (base.path() + "/dial.log").c_str(), 1);
    server.set_reply("/news.pdb", HttpTestServer::ok("database bytes"));
    kit::write_file("settings.dat", "TASK 4 p.exe\r\nUSERS 1\r\nJo\r\nCONFIG 1\r\nMy task\r\n");
    base.write_script_plugin("p.exe", "[ \"$1\" = -s ] && cat > status.out <<'END'\nHTTP " +
                                          server.url("/news.pdb") + " a.tmp\nHTTP " +
                                          server.url("/news.pdb") +
                                          " b.tmp\nMESSAGE fetched\nDONE\nEND");
  }
  ~DialAndRetryTest() override {
    unsetenv("PELLIVER_TEST_DIAL_LISTEN_FD");
    unsetenv("PELLIVER_TEST_DIAL_LOG");
    unsetenv("PELLIVER_TEST_DIAL_RESULT");
  }
  std::string dial_log() const { return kit::read_file(base.path() + "/dial.log"); }

  TestBaseFolder base;
  HttpTestServer server{false};
};

TEST_F(DialAndRetryTest, TheRunDialsOnceAndTheFrontEndHangsUp) {
  RecordingFrontEnd front;
  Agent agent(front);
  auto store = std::make_shared<FakeSecretStore::State>();
  store->holds = true;
  store->secret = "pw";
  agent.dialup_password = DialupPassword(std::make_unique<FakeSecretStore>(store));
  agent.settings.auto_dial = 1;
  agent.settings.phone_number = "555-0100";
  agent.settings.login_name = "jo";
  load_dialup_module(agent.net(), kTestModule.c_str());
  EXPECT_EQ(run_task(agent, 0), TaskOutcome::kComplete);
  hang_up(agent.net());
  std::string url = server.url("/news.pdb");
  EXPECT_EQ(Lines(front.history.begin() + 2, front.history.end()),
            (Lines{">Fetching:\xA0" + url, "  Dialing 555-0100...", "  Connected.",
                   ">Fetching:\xA0" + url, "  fetched", "  Task Complete", "  Disconnecting..."}));
  EXPECT_EQ(kit::read_file("work/a.tmp"), "database bytes");
  EXPECT_EQ(kit::read_file("work/b.tmp"), "database bytes");
  EXPECT_EQ(dial_log(), "dial 555-0100|jo|pw\nhang_up 0x100\n");
}

TEST_F(DialAndRetryTest, WithoutDiallingTheFetchFails) {
  RecordingFrontEnd front;
  Agent agent(front);
  agent.dialup_password =
      DialupPassword(std::make_unique<FakeSecretStore>(std::make_shared<FakeSecretStore::State>()));
  agent.settings.phone_number = "555-0100";
  load_dialup_module(agent.net(), kTestModule.c_str());
  std::string url = server.url("/news.pdb");
  // Automatic dialling off: the error lines, no dial.
  EXPECT_EQ(fetch_with_dialing(agent.net(), url, "work\\a.tmp"), -1);
  EXPECT_EQ(front.history, (Lines{"! ERROR: Cannot access network"}));
  // A dial that fails: the first result stands, the next fetch tries again.
  agent.settings.auto_dial = 1;
  setenv("PELLIVER_TEST_DIAL_RESULT", "678", 1);
  front.history.clear();
  EXPECT_EQ(fetch_with_dialing(agent.net(), url, "work\\a.tmp"), -1);
  EXPECT_EQ(fetch_with_dialing(agent.net(), url, "work\\a.tmp"), -1);
  EXPECT_EQ(front.history, (Lines{"  Dialing 555-0100...", "  Dialing 555-0100..."}));
  EXPECT_EQ(dial_log(), "dial 555-0100||\ndial 555-0100||\n");
}

// The headless runner as a real process: it reads the settings from the registry file, loads
// the module by its fixed name from the library path, dials, and hangs up at the end.
class HeadlessDialTest : public DialAndRetryTest {
 protected:
  // Runs task 0; its exit status, its standard output as lines after the start line.
  int run_headless(Lines& lines) {
    server.share_with_children();
    kit::Ran ran =
        kit::run_program({PELLIVER_BASE "/Pelliver", "--run", "0"},
                         {.env = {{"LC_ALL", "C"},
                                  {"LD_LIBRARY_PATH", PELLIVER_TEST_DIALUP_DIR},
                                  {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent"}}});
    lines = kit::split_lines(ran.out);
    EXPECT_GE(lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(">Starting Task #0 on .+ at .+\\.\\.\\.")));
    lines.erase(lines.begin(), lines.begin() + 2);
    return ran.status;
  }
};

TEST_F(HeadlessDialTest, DialsWithTheStoredNumber) {
  Settings settings;
  settings.auto_dial = 1;
  settings.phone_number = "555-0100";
  settings.login_name = "jo";
  ASSERT_TRUE(save_settings(settings));
  Lines lines;
  EXPECT_EQ(run_headless(lines), 0);
  std::string url = server.url("/news.pdb");
  // No secret store answers in the test's session: the password is empty, and said so.
  EXPECT_EQ(lines, (Lines{">Fetching:\xA0" + url, kSessionOnlyPasswordWarning,
                          "  Dialing 555-0100...", "  Connected.", ">Fetching:\xA0" + url,
                          "  fetched", "  Task Complete", "  Disconnecting..."}));
  EXPECT_EQ(dial_log(), "dial 555-0100|jo|\nhang_up 0x100\n");
}

TEST_F(HeadlessDialTest, WithoutANumberThereIsNoDialogAndNoDial) {
  Settings settings;
  settings.auto_dial = 1;
  ASSERT_TRUE(save_settings(settings));
  Lines lines;
  EXPECT_EQ(run_headless(lines), 1);
  EXPECT_EQ(lines, (Lines{">Fetching:\xA0" + server.url("/news.pdb"),
                          "! ERROR: Can't fetch required file", "  Task Stopped"}));
  EXPECT_FALSE(std::filesystem::exists(base.path() + "/dial.log"));
}

}  // namespace
