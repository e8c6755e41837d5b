// Task Properties, New Task and Install to User as a user meets them: real widgets found by
// their ids, modal dialogs driven as they open, message boxes answered through the hook.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "agent/engine/task_store.h"
#include "agent/ui/install_to_user_dialog.h"
#include "agent/ui/main_window.h"
#include "agent/ui/message_box.h"
#include "agent/ui/new_task_dialog.h"
#include "agent/ui/task_properties_dialog.h"
#include "tests/kit/file_bytes.h"
#include "tests/kit/run_program.h"
#include "tests/support/fake_secret_store.h"
#include "tests/support/test_base_folder.h"

namespace {

namespace fs = std::filesystem;

// In each group, the number after the keyword counts the lines that follow it, caption last. For
// example, UPDATE 3 covers p.exe, plugins/new.exe and Update P. The whole form is 22 lines.
const char kForm[] =
    "Sheet task\nUPDATE 3\np.exe\nplugins/new.exe\nUpdate P\nFILE 2 250 200\nC:\\sheet.csv\n"
    "Source\nTEXT 2 250 32\nSpreadsheet\nPalm File Name\nCHECKBOX 3 0 1\nAdd Date\nAdd Time\n"
    "Options\nRADIO 3 0\nPlain\nRich\nFormat\nTEXTAREA 2 200 60 1000\nhttp://one\nURLs\n";

// Wraps a form as one settings.dat record in CRLF lines. TASK counts the form's lines plus the
// USERS, target and CONFIG lines; for kForm that gives TASK 25 and CONFIG 22. The form must end in
// a newline for the count to be right.
std::string record(const std::string& form, const std::string& target = "/clips") {
  const size_t lines = static_cast<size_t>(std::count(form.begin(), form.end(), '\n'));
  return "TASK " + std::to_string(lines + 3) + " p.exe\r\nUSERS 1\r\n" + target + "\r\nCONFIG " +
         std::to_string(lines) + "\r\n" + kit::crlf(form);
}

// Acts on the first modal window of type W that is open when the event loop next looks,
// checking as events are handled, so a dialog opened later in a chain is found too.
template <typename W>
void when_open(std::function<void(W*)> act) {
  // Polls every 5 ms, because the window may open only after the caller blocks in exec(). The
  // timer is stopped before `act` runs: `act` may start a nested exec() whose event loop would
  // otherwise fire it again.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
    if (!window) return;
    timer->stop();
    timer->deleteLater();
    act(window);
  });
  timer->start(5);
}

// Widgets made by the dialogs are named "id" followed by their number. W defaults to a push button
// because most lookups are buttons.
template <typename W = QPushButton>
W* child(QWidget* parent, int id) {
  W* found = parent->findChild<W*>(QStringLiteral("id%1").arg(id));
  EXPECT_NE(found, nullptr) << id;
  return found;
}

class TaskDialogsTest : public ::testing::Test {
 protected:
  // The script plug-in writes its About text for -a and kForm for -p into data.out, and always
  // writes DONE to status.out.
  void SetUp() override {
    base.write_script_plugin(
        "p.exe", std::string("case \"$1\" in\n"
                             "-a) printf 'P plug-in\\r\\nVersion 2\\r\\n' > data.out ;;\n"
                             "-p) printf '") +
                     kForm +
                     "' > data.out ;;\n"
                     "esac\n"
                     "printf DONE > status.out\n");
    // Every message box is recorded as "caption: text" and answered Ok at once, so no box blocks a
    // test.
    set_message_box_hook(
        [this](const QString& caption, const QString& text, QMessageBox::StandardButtons) {
          boxes.push_back(caption.toStdString() + ": " + text.toStdString());
          return QMessageBox::Ok;
        });
    window = std::make_unique<MainWindow>(
        Settings{}, std::vector<CatalogueEntry>{{"p.exe", "Sheet maker"}, {"q.exe", std::nullopt}});
    window->agent().dialup_password = DialupPassword(
        std::make_unique<FakeSecretStore>(std::make_shared<FakeSecretStore::State>()));
    window->agent().palm.users = {{"Jo Smith", "/palm/SmithJ/Install"},
                                  {"Al Jones", "/palm/JonesA/Install"}};
  }
  // The window is destroyed while the hook is still set, so any box shown during teardown is still
  // answered.
  void TearDown() override {
    window.reset();
    set_message_box_hook(nullptr);
  }

  // Opens Task Properties for `position`, lets `act` work in it, and returns whether it
  // saved.
  bool edit(int position, const std::function<void(TaskPropertiesDialog*)>& act) {
    // The watcher is set up before open_task_properties blocks in exec().
    when_open<TaskPropertiesDialog>(act);
    return open_task_properties(*window, position);
  }

  TestBaseFolder base;
  std::unique_ptr<MainWindow> window;
  std::vector<std::string> boxes;
};

TEST_F(TaskDialogsTest, SizesTheWindowToTheForm) {
  struct Case {
    std::string name;
    std::string form;
    int width;
  };
  // Width is w_ + 440, where w_ is the widest field parameter and at least 150: 300 gives 740, no
  // field gives 590, and a FILE width of 320 gives 760 with no extra room for its button. The
  // frame is then w_ + 175 wide, which is the width minus 265.
  const Case cases[] = {
      {"widest field a 300-pixel text area", "T\nTEXTAREA 2 300 50\na\nURLs\nTEXT 2 100\nx\nName\n",
       740},
      {"check boxes only", "T\nCHECKBOX 3 1 0\na\nb\nOptions\n", 590},
      {"a FILE field counts its button", "T\nFILE 2 320 200\nx\nSource\n", 760},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::write_file("settings.dat", record(c.form));
    TaskPropertiesDialog dialog(window->agent(), 0);
    EXPECT_EQ(dialog.width(), c.width);
    auto* frame = dialog.findChild<QGroupBox*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->geometry(), QRect(240, 3, c.width - 265, dialog.settings_end() - 3));
  }
}

TEST_F(TaskDialogsTest, PlacesGroupsAtTheirRows) {
  // A one-row group at 23, then five check boxes from 53: the last at 133, the caption at
  // (53 + 133 + 5) / 2, and the next group at 163.
  kit::write_file("settings.dat",
                  record("T\nTEXT 2 100\nx\nName\nCHECKBOX 6 1 0 0 0 1\na\nb\nc\nd\ne\nOptions\n"
                         "NUMBER 2 40\n7\nDepth\n"));
  TaskPropertiesDialog dialog(window->agent(), 0);
  std::vector<int> box_tops;
  // The TEXT group uses up row 0, so the five boxes are rows 1 to 5, with ids 4001 to 4005.
  for (int row = 1; row <= 5; ++row) box_tops.push_back(child<QCheckBox>(&dialog, 4000 + row)->y());
  EXPECT_EQ(box_tops, (std::vector<int>{53, 73, 93, 113, 133}));
  // The parameters 1 0 0 0 1 of CHECKBOX 6 check only the first and fifth boxes.
  EXPECT_TRUE(child<QCheckBox>(&dialog, 4001)->isChecked());
  EXPECT_TRUE(child<QCheckBox>(&dialog, 4005)->isChecked());
  std::map<std::string, int> captions;
  for (QLabel* label : dialog.findChildren<QLabel*>())
    captions[label->text().toStdString()] = label->y();
  EXPECT_EQ(captions["Name"], 25);
  EXPECT_EQ(captions["Options"], 95);
  EXPECT_EQ(captions["Depth"], 165);
  // The settings part ends at 163 + 30 = 193. The height is max(193 + 40, 362) = 362, and 362 - 30
  // = 332 for the client area. The buttons sit at 362 - 64 = 298.
  EXPECT_EQ(dialog.settings_end(), 193);
  // Short forms keep the template's height; OK and Cancel stand 64 pixels above its bottom,
  // counting the title bar.
  EXPECT_EQ(dialog.height(), 332);
  EXPECT_EQ(child(&dialog, 1012)->geometry(), QRect(10, 298, 104, 24));
  EXPECT_EQ(child(&dialog, 1013)->geometry(), QRect(122, 298, 104, 24));
}

TEST_F(TaskDialogsTest, OkSavesTheControlsAndCancelNothing) {
  kit::write_file("settings.dat", record(kForm));
  const std::string before = kit::read_file("settings.dat");
  // Escape and close() leave the dialog open, so only Cancel (1013) ends it. A cancel returns
  // false and leaves the file byte for byte as it was.
  EXPECT_FALSE(edit(0, [](TaskPropertiesDialog* dialog) {
    child<QLineEdit>(dialog, 1009)->setText("Changed");
    QTest::keyClick(dialog, Qt::Key_Escape);  // does nothing
    dialog->close();                          // nor does closing
    EXPECT_TRUE(dialog->isVisible());
    child(dialog, 1013)->click();
  }));
  EXPECT_EQ(kit::read_file("settings.dat"), before);

  EXPECT_TRUE(edit(0, [](TaskPropertiesDialog* dialog) {
    child<QLineEdit>(dialog, 1009)->setText("Mine");
    child<QLineEdit>(dialog, 1010)->setText("/elsewhere");
    child<QCheckBox>(dialog, 4005)->setChecked(true);  // Add Date
    dialog->findChildren<QRadioButton*>()[1]->setChecked(true);
    dialog->findChild<QPlainTextEdit*>()->setPlainText("http://a\nhttp://b");
    child(dialog, 1012)->click();
  }));
  // The text area now holds two URLs, so the form grows from 22 to 23 lines and TASK from 25 to
  // 26.
  EXPECT_EQ(
      kit::read_file("settings.dat"),
      kit::crlf("TASK 26 p.exe \nUSERS 1\n/elsewhere\nCONFIG 23    \nMine\nUPDATE 3\np.exe\n"
                "plugins/new.exe\nLive Update\nFILE 2 250\nC:\\sheet.csv\nSource\nTEXT 2 250\n"
                "Spreadsheet\nPalm File Name\nCHECKBOX 3 1 1\nAdd Date\nAdd Time\nOptions\n"
                "RADIO 3 1\nPlain\nRich\nFormat\nTEXTAREA 3 200 60\nhttp://a\nhttp://b\nURLs\n"));
  // Saving also carries the new target into the agent's clipping_target.
  EXPECT_EQ(window->agent().settings.clipping_target, "/elsewhere");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(TaskDialogsTest, OkWithoutAChangeWritesWhatTheCommandLineWrites) {
  kit::write_file("settings.dat", record(kForm) + record("Second\nTEXT 2 80\nx\nName\n"));
  const std::string stored = kit::read_file("settings.dat");
  // The command line rewrites task 0 in a copy of the file. The stored bytes are then put back, so
  // the dialog's OK starts from the same file.
  kit::Ran set = kit::run_program({std::string(PELLIVER_BASE) + "/Pelliver", "--set", "0"});
  ASSERT_EQ(set.status, 0) << set.err;
  const std::string by_command_line = kit::read_file("settings.dat");
  kit::write_file("settings.dat", stored);
  EXPECT_TRUE(edit(0, [](TaskPropertiesDialog* dialog) { child(dialog, 1012)->click(); }));
  EXPECT_EQ(kit::read_file("settings.dat"), by_command_line);
}

TEST_F(TaskDialogsTest, OkWithoutTheTaskIsRefused) {
  // With no settings.dat the task cannot be loaded. OK then shows the Edit Error box, keeps the
  // dialog open and creates no file.
  EXPECT_FALSE(edit(0, [](TaskPropertiesDialog* dialog) {
    child<QLineEdit>(dialog, 1009)->setText("New");
    child(dialog, 1012)->click();
    EXPECT_TRUE(dialog->isVisible());
    child(dialog, 1013)->click();
  }));
  EXPECT_FALSE(fs::exists("settings.dat"));
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       "Edit Error: Can't save: the task could not be read from SETTINGS.DAT"}));
}

TEST_F(TaskDialogsTest, ChoosesTheTarget) {
  kit::write_file("settings.dat", record(kForm));
  fs::create_directory("out");
  const QString out = QDir::current().absoluteFilePath(QStringLiteral("out"));
  EXPECT_FALSE(edit(0, [out](TaskPropertiesDialog* dialog) {
    auto* target = child<QLineEdit>(dialog, 1010);
    // Install to User: the second user, then a Cancel that changes nothing.
    when_open<InstallToUserDialog>([](InstallToUserDialog* users) {
      child<QListWidget>(users, 1013)->setCurrentRow(1);
      child(users, 1011)->click();
    });
    child(dialog, 1008)->click();
    EXPECT_EQ(target->text(), "Al Jones");
    when_open<InstallToUserDialog>([](InstallToUserDialog* users) {
      child<QListWidget>(users, 1013)->setCurrentRow(0);
      QTest::keyClick(users, Qt::Key_Escape);
      // After Escape, pressing 1012 must still leave the field as the first choice set it.
      child(users, 1012)->click();
    });
    child(dialog, 1008)->click();
    EXPECT_EQ(target->text(), "Al Jones");
    // Copy to Folder: Cancel leaves the field; a folder chosen replaces it.
    when_open<QFileDialog>([](QFileDialog* chooser) {
      EXPECT_EQ(chooser->windowTitle(), "Select output folder to place clipped files");
      chooser->reject();
    });
    child(dialog, 1011)->click();
    EXPECT_EQ(target->text(), "Al Jones");
    // Accepting with the folder set writes its absolute path into the target field. On this
    // platform toNativeSeparators leaves the path as it is, so it equals `out`.
    when_open<QFileDialog>([out](QFileDialog* chooser) {
      chooser->setDirectory(out);
      static_cast<QDialog*>(chooser)->accept();
    });
    child(dialog, 1011)->click();
    EXPECT_EQ(target->text(), out);
    child(dialog, 1013)->click();
  }));
}

TEST_F(TaskDialogsTest, FileChooserFillsTheFieldAndKeepsTheCurrentFolder) {
  kit::write_file("settings.dat", record(kForm));
  fs::create_directory("data");
  kit::write_file("data/table.csv", "a,b\n");
  const QString base_folder = QDir::currentPath();
  const QString chosen = QDir::current().absoluteFilePath(QStringLiteral("data/table.csv"));
  // The UPDATE group's two fields use rows 0 and 1, which is why the FILE group's field and button
  // fall on rows 2 and 3.
  EXPECT_FALSE(edit(0, [&](TaskPropertiesDialog* dialog) {
    when_open<QFileDialog>([&](QFileDialog* chooser) {
      EXPECT_EQ(chooser->windowTitle(), "Select Source File");
      EXPECT_EQ(chooser->nameFilters(),
                (QStringList{"CSV Files (*.csv)", "Text Files (*.txt)", "All Files (*.*)"}));
      QDir::setCurrent(QStringLiteral("data"));  // as a chooser may do
      chooser->selectFile(chosen);
      static_cast<QDialog*>(chooser)->accept();
    });
    // The FILE group's field is row 2, its button row 3.
    child(dialog, 4003)->click();
    auto fields = dialog->findChildren<QLineEdit*>();
    EXPECT_TRUE(std::any_of(fields.begin(), fields.end(),
                            [&](QLineEdit* field) { return field->text() == chosen; }));
    EXPECT_EQ(QDir::currentPath(), base_folder);
    child(dialog, 1013)->click();
  }));
}

TEST_F(TaskDialogsTest, AboutAndLiveUpdate) {
  kit::write_file("settings.dat", record(kForm));
  kit::write_file("plugins/new.exe", "#!/bin/sh\necho new\n");
  EXPECT_FALSE(edit(0, [](TaskPropertiesDialog* dialog) {
    // About shows the plug-in's -a output with its CRLF turned into "\n". Live Update (5000)
    // installs plugins/new.exe as p.exe and keeps the old file as p.exe.old.
    child(dialog, 1014)->click();
    child(dialog, 5000)->click();
    child(dialog, 1013)->click();
  }));
  EXPECT_EQ(boxes, (std::vector<std::string>{"About Plug-In: P plug-in\nVersion 2",
                                             "Plug-in Updated: Update Installed"}));
  // Cancel keeps the update: it does not depend on saving the task.
  EXPECT_EQ(kit::read_file("plugins/p.exe"), "#!/bin/sh\necho new\n");
  EXPECT_TRUE(fs::exists("plugins/p.exe.old"));
}

TEST_F(TaskDialogsTest, NewTaskKeepsTheTaskOnlyWhenSaved) {
  window->agent().settings.clipping_target = "/remembered";
  kit::write_file("settings.dat", record("First\nTEXT 2 80\nx\nName\n"));
  const std::string before = kit::read_file("settings.dat");
  auto new_task = [this](bool save) {
    // The Task Properties watcher is registered inside the New Task one, before 1011 is pressed,
    // since that click opens Task Properties in a nested exec().
    when_open<NewTaskDialog>([save](NewTaskDialog* chooser) {
      auto* list = child<QListWidget>(chooser, 1010);
      EXPECT_EQ(list->count(), 2);
      EXPECT_EQ(list->item(0)->text(), "Sheet maker");
      EXPECT_EQ(list->item(1)->text(), "q.exe");
      when_open<TaskPropertiesDialog>([save](TaskPropertiesDialog* dialog) {
        // The new task's target field starts from the agent's clipping_target.
        EXPECT_EQ(child<QLineEdit>(dialog, 1010)->text(), "/remembered");
        child<QLineEdit>(dialog, 1010)->setText("/chosen");
        child(dialog, save ? 1012 : 1013)->click();
      });
      child(chooser, 1011)->click();
    });
    open_new_task(*window);
  };
  new_task(false);
  EXPECT_EQ(kit::read_file("settings.dat"), before);
  new_task(true);
  // Only the saved run adds the task, at position 1 after the existing one.
  EXPECT_EQ(load_task_list(), (std::vector<std::string>{"0.  First", "1.  Sheet task"}));
  EXPECT_EQ(window->agent().settings.clipping_target, "/chosen");
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
