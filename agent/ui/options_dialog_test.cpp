// The Options and Dial-up Connection dialogs driven as modal dialogs, as a user fills them.
#include "agent/ui/options_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "agent/ui/dialup_dialog.h"
#include "tests/support/fake_secret_store.h"
#include "tests/support/recording_front_end.h"

namespace {

// Returns null whenever no modal dialog is open, which is why child() checks it before searching.
QWidget* modal() {
  return QApplication::activeModalWidget();
}

// Looks up a widget by object name inside the open modal dialog. A missing widget records a
// failure that names it, and the helper then returns null to the caller.
template <typename Widget>
Widget* child(const char* name) {
  Widget* found = modal() ? modal()->findChild<Widget*>(QString::fromLatin1(name)) : nullptr;
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// Selecting the whole text first makes the typed keys replace the old value rather than append to
// it. Keystrokes pass through the field's maxLength and validator, which setText does not.
void type_into(const char* name, const QString& text) {
  QLineEdit* field = child<QLineEdit>(name);
  field->selectAll();
  QTest::keyClicks(field, text);
}

class OptionsDialogTest : public ::testing::Test {
 protected:
  // The password store is a fake whose state is shared with `secrets`, so the test can read what
  // the dialog stored and count the stores. `secrets` is declared after `agent` but is already
  // built when this body runs.
  OptionsDialogTest() : agent(front) {
    agent.dialup_password = DialupPassword(std::make_unique<FakeSecretStore>(secrets));
    secrets->holds = true;
    secrets->secret = "old secret";
    Settings& settings = agent.settings;
    settings.phone_number = "555-0100";
    settings.login_name = "jo";
    settings.proxy_address = "proxy.example";
    settings.proxy_port = 3128;
  }

  // Opens the dialog; `fill` runs while it is open.
  void open(const std::function<void()>& fill) {
    // The zero-delay timer fires only after exec() below starts its event loop, so `fill` runs
    // while the dialog is modal. `fill` must end the dialog, or exec() never returns.
    QTimer::singleShot(0, [&] {
      ASSERT_NE(modal(), nullptr);
      EXPECT_EQ(modal()->windowTitle(), "Options");
      fill();
    });
    OptionsDialog dialog(agent, nullptr);
    dialog.exec();
  }

  // Declared before `agent` because `agent` is built from a reference to it, and members are built
  // in declaration order.
  RecordingFrontEnd front;
  Agent agent;
  std::shared_ptr<FakeSecretStore::State> secrets = std::make_shared<FakeSecretStore::State>();
};

TEST_F(OptionsDialogTest, OpensWithTheSettingsAndOkTakesTheFields) {
  open([] {
    EXPECT_EQ(child<QLineEdit>("id1041")->text(), "555-0100");
    EXPECT_EQ(child<QLineEdit>("id1042")->text(), "jo");
    EXPECT_EQ(child<QLineEdit>("id1037")->text(), "old secret");
    EXPECT_EQ(child<QLineEdit>("id1037")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(child<QLineEdit>("id1044")->text(), "proxy.example");
    EXPECT_EQ(child<QLineEdit>("id1045")->text(), "3128");
    for (const char* box : {"id1038", "id1043", "id1039", "id1040"}) {
      EXPECT_FALSE(child<QCheckBox>(box)->isChecked()) << box;
      QTest::mouseClick(child<QCheckBox>(box), Qt::LeftButton);
    }
    type_into("id1041", QString(60, '7'));
    type_into("id1042", "smith");
    type_into("id1037", "new secret");
    type_into("id1044", QString(120, 'p'));
    type_into("id1045", "8x0a80");  // the field takes digits only
    // Pressing id1011 ends the dialog with the typed values taken into the settings. The new
    // password reaches the secret store, and nothing is sent to the front end.
    QTest::mouseClick(child<QPushButton>("id1011"), Qt::LeftButton);
  });
  const Settings& settings = agent.settings;
  EXPECT_EQ(settings.auto_dial, 1);
  EXPECT_EQ(settings.proxy_active, 1);
  EXPECT_EQ(settings.verbose_log, 1);
  EXPECT_EQ(settings.open_minimized, 1);
  EXPECT_EQ(settings.phone_number, std::string(50, '7'));
  EXPECT_EQ(settings.login_name, "smith");
  EXPECT_EQ(settings.proxy_address, std::string(99, 'p'));
  EXPECT_EQ(settings.proxy_port, 8080);
  EXPECT_EQ(secrets->secret, "new secret");
  EXPECT_TRUE(front.history.empty());

  // The port shows again as the number confirmed.
  open([] {
    EXPECT_EQ(child<QLineEdit>("id1045")->text(), "8080");
    // setText skips the validator, so letters reach the field. With no number in it, the confirmed
    // port stays 8080.
    child<QLineEdit>("id1045")->setText("port");  // pasted letters: no number
    QTest::mouseClick(child<QPushButton>("id1011"), Qt::LeftButton);
  });
  EXPECT_EQ(agent.settings.proxy_port, 8080);
}

TEST_F(OptionsDialogTest, CancelAndTheCloseBoxChangeNothing) {
  // Runs once with the id1012 button and once with the close box. Both must leave the settings
  // unchanged and never call the secret store.
  for (bool close_box : {false, true}) {
    open([close_box] {
      type_into("id1037", "typed");
      type_into("id1041", "999");
      QTest::mouseClick(child<QCheckBox>("id1039"), Qt::LeftButton);
      if (close_box) {
        modal()->close();
      } else {
        QTest::mouseClick(child<QPushButton>("id1012"), Qt::LeftButton);
      }
    });
    EXPECT_EQ(agent.settings.phone_number, "555-0100");
    EXPECT_EQ(agent.settings.verbose_log, 0);
    EXPECT_EQ(secrets->secret, "old secret");
    EXPECT_EQ(secrets->stores, 0);
  }
}

// The fields passed in are shown as given. Only when the dialog is accepted does fields() return
// the edits; the untouched login name comes back as "jo".
TEST(DialupDialog, ShowsTheFieldsAndOkReturnsThemEdited) {
  for (bool ok : {true, false}) {
    QTimer::singleShot(0, [ok] {
      ASSERT_NE(modal(), nullptr);
      EXPECT_EQ(modal()->windowTitle(), "Dial-up Connection");
      EXPECT_EQ(child<QLineEdit>("phone_number")->text(), "");
      EXPECT_EQ(child<QLineEdit>("login_name")->text(), "jo");
      EXPECT_EQ(child<QLineEdit>("password")->echoMode(), QLineEdit::Password);
      type_into("phone_number", "555-0199");
      type_into("password", "pw");
      QTest::mouseClick(child<QPushButton>(ok ? "ok" : "cancel"), Qt::LeftButton);
    });
    DialupFields fields{"", "jo", "secret"};
    DialupDialog dialog(fields, nullptr);
    ASSERT_EQ(dialog.exec() == QDialog::Accepted, ok);
    if (ok) {
      DialupFields edited = dialog.fields();
      EXPECT_EQ(edited.phone_number, "555-0199");
      EXPECT_EQ(edited.login_name, "jo");
      EXPECT_EQ(edited.password, "pw");
    }
  }
}

}  // namespace
