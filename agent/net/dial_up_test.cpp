// The dial-up module: loading, dialling, the dialog, hanging up, with the test module.
#include "agent/net/dial_up.h"

#include <gtest/gtest.h>

#include "agent/net/net_context.h"
#include "tests/kit/file_bytes.h"
#include "tests/support/fake_secret_store.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/test_base_folder.h"

namespace {

using Lines = std::vector<std::string>;

// The test module is named by full path, so the system's library search is not needed.
const std::string kTestModule = PELLIVER_TEST_DIALUP_DIR "/" PELLIVER_DIALUP_MODULE_NAME;

class DialUpTest : public ::testing::Test {
 protected:
  // The store already holds "pw", so dials find a password without asking. The dial-log variable
  // points the test module's log into the test's base folder, where dial_log reads it back.
  DialUpTest() {
    store->holds = true;
    store->secret = "pw";
    setenv("PELLIVER_TEST_DIAL_LOG", (base.path() + "/dial.log").c_str(), 1);
  }
  // Both variables are removed so a dial result set by one test does not reach the next.
  ~DialUpTest() override {
    unsetenv("PELLIVER_TEST_DIAL_LOG");
    unsetenv("PELLIVER_TEST_DIAL_RESULT");
  }
  std::string dial_log() const { return kit::read_file(base.path() + "/dial.log"); }

  TestBaseFolder base;
  RecordingFrontEnd front;
  Settings settings;
  // The state is shared with the FakeSecretStore that `password` owns, so tests can change and
  // inspect it afterwards.
  std::shared_ptr<FakeSecretStore::State> store = std::make_shared<FakeSecretStore::State>();
  DialupPassword password{std::make_unique<FakeSecretStore>(store)};
  DialUp dial_up;
  // Declared last because it refers to the members above, which are built in declaration order.
  NetContext net{front, settings, password, dial_up};
};

TEST_F(DialUpTest, WithoutTheModuleNothingDials) {
  settings.verbose_log = 1;
  settings.phone_number = "555-0100";
  // The fixed name is not on the library path of the tests.
  load_dialup_module(net);
  EXPECT_EQ(dial_connection(net), -2);
  hang_up(net);
  EXPECT_TRUE(front.history.empty());
  EXPECT_EQ(front.dialup_dialogs, 0);
}

TEST_F(DialUpTest, DialsWithTheSettingsAndHangsUpOnce) {
  settings.verbose_log = 1;
  load_dialup_module(net, kTestModule.c_str());
  EXPECT_EQ(front.history,
            (Lines{"Found Dialup Module " + kTestModule, "Loading RasDial", "Loading RasHangup"}));
  front.history.clear();
  settings.phone_number = "555-0100";
  settings.login_name = "jo";
  EXPECT_EQ(dial_connection(net), 0);
  hang_up(net);
  // The second call finds no handle: the log shows one hang_up and the history one
  // "Disconnecting...".
  hang_up(net);
  EXPECT_EQ(front.history, (Lines{"  Dialing 555-0100...", "  Connected.", "  Disconnecting..."}));
  EXPECT_EQ(dial_log(), "dial 555-0100|jo|pw\nhang_up 0x100\n");
  EXPECT_EQ(front.dialup_dialogs, 0);
}

TEST_F(DialUpTest, AFailedDialKeepsItsHandleForTheHangUp) {
  load_dialup_module(net, kTestModule.c_str());
  settings.phone_number = "555-0100";
  // A non-zero result makes the test module fail the dial; "Connected." is not logged, yet the
  // handle it left is still released.
  setenv("PELLIVER_TEST_DIAL_RESULT", "678", 1);
  EXPECT_EQ(dial_connection(net), 678);
  hang_up(net);
  EXPECT_EQ(front.history, (Lines{"  Dialing 555-0100...", "  Disconnecting..."}));
  EXPECT_EQ(dial_log(), "dial 555-0100||pw\nhang_up 0x100\n");
}

TEST_F(DialUpTest, WithoutAPhoneNumberTheDialogAsks) {
  load_dialup_module(net, kTestModule.c_str());
  settings.login_name = "jo";
  DialupFields shown;
  front.on_dialup_dialog = [&](DialupFields& fields) {
    shown = fields;
    // Returning false cancels the dialog.
    return false;
  };
  // Cancelled: nothing dialled, nothing said.
  EXPECT_EQ(dial_connection(net), -1);
  EXPECT_EQ(shown.login_name, "jo");
  EXPECT_EQ(shown.password, "pw");
  EXPECT_TRUE(front.history.empty());

  front.on_dialup_dialog = [](DialupFields& fields) {
    // The 68-character number is cut to "555-0199" and 42 nines, 50 characters in all.
    fields = {"555-0199" + std::string(60, '9'), "jo2", "new pw"};
    return true;
  };
  EXPECT_EQ(dial_connection(net), 0);
  EXPECT_EQ(settings.phone_number, "555-0199" + std::string(42, '9'));
  EXPECT_EQ(settings.login_name, "jo2");
  EXPECT_EQ(store->secret, "new pw");
  // The number entered is kept: the next dial asks nothing.
  EXPECT_EQ(dial_connection(net), 0);
  // Two dialogs: the cancelled one and the confirmed one; the third dial asked nothing.
  EXPECT_EQ(front.dialup_dialogs, 2);
  std::string number = "555-0199" + std::string(42, '9');
  EXPECT_EQ(dial_log(), "dial " + number + "|jo2|new pw\ndial " + number + "|jo2|new pw\n");
}

TEST_F(DialUpTest, APasswordWithoutSecretStoreIsForThisSession) {
  load_dialup_module(net, kTestModule.c_str());
  // With no answer from the store the typed password is kept for the session: its warning comes
  // once, before the first dial, and the second dial reuses it.
  store->answers = false;
  front.on_dialup_dialog = [](DialupFields& fields) {
    fields = {"555-0100", "jo", "typed"};
    return true;
  };
  EXPECT_EQ(dial_connection(net), 0);
  EXPECT_EQ(dial_connection(net), 0);
  EXPECT_EQ(front.history, (Lines{kSessionOnlyPasswordWarning, "  Dialing 555-0100...",
                                  "  Connected.", "  Dialing 555-0100...", "  Connected."}));
  EXPECT_EQ(dial_log(), "dial 555-0100|jo|typed\ndial 555-0100|jo|typed\n");
}

}  // namespace
