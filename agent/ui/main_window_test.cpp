// The main window as a user meets it: real widgets found by their ids, real tasks run by
// script plug-ins in a test base folder, message boxes answered through the hook.
#include "agent/ui/main_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

#include "agent/config/settings_store.h"
#include "agent/ui/message_box.h"
#include "tests/kit/file_bytes.h"
#include "tests/support/fake_palm_desktop.h"
#include "tests/support/fake_secret_store.h"
#include "tests/support/test_base_folder.h"

namespace {

using Lines = std::vector<std::string>;

// Tasks named `names`, all run by p.exe. A task whose name holds "Hang" waits in its second
// pass until the test creates work/release (or Stop ends it), after creating work/hanging.
std::string tasks_named(const Lines& names) {
  // Each task is one record: TASK with the plug-in name, one USERS line naming the Palm user set
  // up in SetUp, and two CONFIG lines, the name first. The script's grep for Hang in params.in is
  // what makes a task hang.
  std::string records;
  for (const std::string& name : names)
    records += "TASK 5 p.exe\r\nUSERS 1\r\nJo Smith\r\nCONFIG 2\r\n" + name + "\r\nx\r\n";
  return records;
}

// Each test opens its own window over a fresh test base folder and a fake Palm Desktop. The fields
// below the helpers record what the window asked of the hooks and decide how the hooks answer.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The single Palm user, Jo Smith in folder SmithJ, matches the USERS line of every task
    // record.
    palm.register_folder();
    palm.add_user_folder("SmithJ", "Install");
    palm.write_users_dat({{3, "Jo Smith", "SmithJ"}});
    // The plug-in writes RETURN on -s and DONE after -r0. On -r0 with Hang in params.in, it first
    // creates `hanging` and then polls for `release` every 20 ms, so a test can act in the middle
    // of a run.
    base.write_script_plugin("p.exe",
                             "case \"$1\" in\n"
                             "-s) printf 'RETURN\\r\\n' > status.out ;;\n"
                             "-r0) if grep -q Hang params.in; then\n"
                             "      : > hanging\n"
                             "      while [ ! -e release ]; do sleep 0.02; done\n"
                             "    fi\n"
                             "    printf 'DONE\\r\\n' > status.out ;;\n"
                             "esac");
    // Every box is recorded as "caption: text" and answered with `answer`, so a test sets `answer`
    // before the command that asks.
    set_message_box_hook(
        [this](const QString& caption, const QString& text, QMessageBox::StandardButtons) {
          boxes.push_back(caption + ": " + text);
          return answer;
        });
  }
  void TearDown() override {
    // The window is destroyed while the hook is still set, and the hook captures `this`.
    window.reset();
    set_message_box_hook(nullptr);
  }

  void open_window(const Settings& settings = Settings{}) {
    // The clock reads the fixture's `now`, so a test moves time by assigning to it before
    // timer_tick.
    window = std::make_unique<MainWindow>(settings, std::vector<CatalogueEntry>{},
                                          [this] { return now; });
    window->agent().dialup_password = DialupPassword(
        std::make_unique<FakeSecretStore>(std::make_shared<FakeSecretStore::State>()));
    // Properties records each position it is opened for and reports a save only when
    // `properties_saved` is set.
    window->task_dialogs.properties = [this](MainWindow&, int position) {
      properties_opened.push_back(position);
      return properties_saved;
    };
    window->task_dialogs.new_task = [this](MainWindow&) { ++new_task_opened; };
    window->show();
    window->start("no-such-dialup-module.so");
  }

  template <typename Widget>
  Widget* control(int id) {
    // Controls are found by object name: id 1023 is looked up as "id1023". A missing control fails
    // the expectation with its id and returns null.
    Widget* found = window->findChild<Widget*>(QStringLiteral("id%1").arg(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
  }
  QPushButton* button(int id) { return control<QPushButton>(id); }
  QListWidget* task_list() { return control<QListWidget>(1023); }
  void trigger(int command) { control<QAction>(command)->trigger(); }

  Lines history() {
    Lines lines;
    // Split on '\n', so an empty line in the pane becomes an empty string in the result.
    for (const QString& line : control<QPlainTextEdit>(1026)->toPlainText().split('\n'))
      lines.push_back(line.toStdString());
    return lines;
  }
  // The history without the start lines, which carry the date and time.
  Lines history_without_starts() {
    Lines lines = history();
    std::erase_if(lines, [](const std::string& line) { return line.starts_with(">Starting"); });
    return lines;
  }
  int starts_of_task(int position) {
    // The trailing space keeps Task #1 from also counting the starts of #10 to #19.
    std::string start = ">Starting Task #" + std::to_string(position) + " ";
    Lines lines = history();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); }));
  }

  // Runs `action` once, from inside the run's waits, as soon as a hanging task has started.
  void while_hanging(std::function<void()> action) {
    // Parented to the window, the poll timer dies with it. Its 5 ms ticks are delivered while the
    // run pumps messages.
    auto* poll = new QTimer(window.get());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
      if (!std::filesystem::exists("work/hanging")) return;
      // Stopping first and removing the marker make the action run once. A later hanging task
      // would create the marker afresh.
      poll->stop();
      std::remove("work/hanging");
      action();
    });
    poll->start(5);
  }

  // The visible state of the five buttons that running mode hides, and the Edit button.
  std::string buttons_shown() {
    std::string shown;
    // Idle gives "+++++ &Edit", and a run gives "----- Stop": the five buttons are hidden and Edit
    // becomes Stop.
    for (int id : {1017, 1019, 1020, 1021, 1022}) shown += button(id)->isVisible() ? "+" : "-";
    return shown + " " + button(1018)->text().toStdString();
  }

  TestBaseFolder base;
  FakePalmDesktop palm;
  ClockReading now{10, 0, 1};
  std::unique_ptr<MainWindow> window;
  std::vector<QString> boxes;
  QMessageBox::StandardButton answer = QMessageBox::Ok;
  std::vector<int> properties_opened;
  bool properties_saved = false;
  int new_task_opened = 0;
};

// With verbose_log set, the Palm user found at start-up is written to the history ahead of Ready.
TEST_F(MainWindowTest, StartsWithTheTaskListSelectedAndReadyAfterThePalmUsers) {
  kit::write_file("settings.dat", tasks_named({"First", "Second"}));
  Settings settings;
  settings.verbose_log = 1;
  settings.timer_hr = 0;  // out of range in the registry: shown as it is computed with
  settings.timer_min = 7;
  settings.timer_pm = 1;
  open_window(settings);
  EXPECT_EQ(window->windowTitle(), "Pelliver by Quorvex Software");
  EXPECT_EQ(history(), (Lines{"Found user 'Jo Smith'", "Ready."}));
  ASSERT_EQ(task_list()->count(), 2);
  // A list entry is the position, a dot, two spaces and the task name.
  EXPECT_EQ(task_list()->item(0)->text(), "0.  First");
  EXPECT_EQ(task_list()->currentRow(), 0);
  // The clock reading of 10:00 is shown in 12-hour form with AM.
  EXPECT_EQ(control<QLineEdit>(1030)->text(), "10:00 AM");
  EXPECT_EQ(control<QLineEdit>(1028)->text(), "0");
  // Minutes are padded to two digits, so 7 shows as "07". The hour 0 stays "0".
  EXPECT_EQ(control<QLineEdit>(1029)->text(), "07");
  EXPECT_TRUE(control<QRadioButton>(1044)->isChecked());
  // With default Settings for the rest, the timer-on box and all seven day boxes start checked.
  EXPECT_TRUE(control<QCheckBox>(1027)->isChecked());
  for (int id : {1032, 1045, 1046, 1047, 1048, 1049, 1050})
    EXPECT_TRUE(control<QCheckBox>(id)->isChecked()) << id;
  EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowTest, RunOneShowsRunningModeAndTheTaskHistory) {
  kit::write_file("settings.dat", tasks_named({"First", "Hang here"}));
  open_window();
  EXPECT_EQ(buttons_shown(), "+++++ &Edit");
  std::string while_running;
  while_hanging([&] {
    while_running = buttons_shown();
    kit::write_file("work/release", "");
  });
  task_list()->setCurrentRow(1);
  // The click returns only after the run has ended. The hanging action inside it records the
  // running buttons and then writes the release file.
  QTest::mouseClick(button(1019), Qt::LeftButton);
  EXPECT_EQ(while_running, "----- Stop");
  EXPECT_EQ(buttons_shown(), "+++++ &Edit");
  EXPECT_FALSE(window->task_running());
  EXPECT_EQ(starts_of_task(1), 1);
  // The first task never runs: Run One starts only the selected row. Its history is a blank line
  // and "  Task Complete".
  EXPECT_EQ(history_without_starts(), (Lines{"Ready.", "", "  Task Complete"}));
}

TEST_F(MainWindowTest, StopDuringTheThirdOfFiveEndsRunAll) {
  kit::write_file("settings.dat", tasks_named({"One", "Two", "Hang three", "Four", "Five"}));
  open_window();
  task_list()->setCurrentRow(1);
  while_hanging([&] {
    // Run All starts at task 0 whatever row is selected, and the list selection follows the task
    // being run.
    EXPECT_EQ(task_list()->currentRow(), 2);
    // The commands of a run's wait: only Stop counts.
    trigger(40002);
    trigger(40009);
    trigger(40001);
    QTest::mouseClick(button(1018), Qt::LeftButton);
  });
  QTest::mouseClick(button(1022), Qt::LeftButton);
  // Tasks 0 and 1 complete, and task 2 is aborted by Stop.
  EXPECT_EQ(history_without_starts(),
            (Lines{"Ready.", "", "  Task Complete", "", "  Task Complete", "", "  Task Aborted"}));
  // Stopping one task ends the whole Run All, so tasks 3 and 4 never start.
  EXPECT_EQ(starts_of_task(3), 0);
  // After the run the selection returns to the row chosen before it.
  EXPECT_EQ(task_list()->currentRow(), 1);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->finished());
}

TEST_F(MainWindowTest, DeleteAsksFirst) {
  const std::string stored = tasks_named({"First", "Second", "Third"});
  kit::write_file("settings.dat", stored);
  open_window();
  task_list()->setCurrentRow(2);
  // With No, settings.dat stays byte for byte as written and the list keeps its three entries.
  answer = QMessageBox::No;
  QTest::mouseClick(button(1020), Qt::LeftButton);
  EXPECT_EQ(boxes, std::vector<QString>{"Confirm delete: Permanently delete selected task?"});
  EXPECT_EQ(kit::read_file("settings.dat"), stored);
  EXPECT_EQ(task_list()->count(), 3);

  answer = QMessageBox::Yes;
  QTest::mouseClick(button(1020), Qt::LeftButton);
  EXPECT_EQ(kit::read_file("settings.dat"), tasks_named({"First", "Second"}));
  ASSERT_EQ(task_list()->count(), 2);
  // The deleted entry was the last, so the selection moves to the new last row, 1.
  EXPECT_EQ(task_list()->currentRow(), 1);
}

TEST_F(MainWindowTest, CloneKeepsTheCopyOnlyWhenItsPropertiesAreSaved) {
  const std::string stored = tasks_named({"First", "Second"});
  kit::write_file("settings.dat", stored);
  open_window();
  QTest::mouseClick(button(1021), Qt::LeftButton);
  // The copy of row 0 is inserted at position 1, and Properties opens there. Without a save the
  // copy is removed again.
  EXPECT_EQ(properties_opened, std::vector<int>{1});
  EXPECT_EQ(kit::read_file("settings.dat"), stored);
  EXPECT_EQ(task_list()->currentRow(), 0);

  properties_saved = true;
  QTest::mouseClick(button(1021), Qt::LeftButton);
  EXPECT_EQ(kit::read_file("settings.dat"), tasks_named({"First", "First", "Second"}));
  // Once saved, the copy stays at position 1 and is the one selected.
  EXPECT_EQ(task_list()->currentRow(), 1);

  task_list()->setCurrentRow(2);
  QTest::mouseClick(button(1018), Qt::LeftButton);
  QTest::mouseClick(button(1017), Qt::LeftButton);
  EXPECT_EQ(properties_opened, (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(new_task_opened, 1);
}

TEST_F(MainWindowTest, WithoutSettingsDatTheTaskCommandsDoNothing) {
  open_window();
  EXPECT_EQ(task_list()->count(), 0);
  // With no settings.dat, Edit, Delete, Clone, Run One and Run All do nothing. They show no box,
  // create no file and start no run.
  for (int id : {1018, 1020, 1021, 1019}) QTest::mouseClick(button(id), Qt::LeftButton);
  QTest::mouseClick(button(1022), Qt::LeftButton);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(properties_opened.empty());
  EXPECT_FALSE(std::filesystem::exists("settings.dat"));
  EXPECT_EQ(history(), Lines{"Ready."});
  EXPECT_EQ(buttons_shown(), "+++++ &Edit");
}

TEST_F(MainWindowTest, AboutShowsItsLines) {
  open_window();
  // Menu command 40002 opens the About box. Its caption and text arrive joined by the hook.
  trigger(40002);
  EXPECT_EQ(boxes, std::vector<QString>{
                       "About Pelliver: Pelliver Version 1.00\n\n"
                       "The Universal Palm data acquisition and conversion program\n\n"
                       "Pelliver is a handheld-format data converter, installer, and offline "
                       "web browser\n"
                       "which intelligently formats local, network, and web-resident data for "
                       "the Palm,\n"
                       "converting them to standard formats for viewing in popular programs "
                       "like Lectiva\n"
                       "Dinora, and Tabulon"});
}

TEST_F(MainWindowTest, TimerFieldsTakeTheirValueWhenTheyLoseTheFocus) {
  open_window();
  struct Case {
    int id;
    const char* typed;
    const char* shown;
  } cases[] = {{1028, "0", "1"},
               {1028, "13", "12"},
               {1029, "75", "59"},
               {1029, "5", "05"},
               {1028, "7", "7"}};
  for (const Case& c : cases) {
    QLineEdit* field = control<QLineEdit>(c.id);
    field->setText(QString());
    QTest::keyClicks(field, QString::fromLatin1(c.typed));
    // A focus-out event sent straight to the field makes it take its value without moving the real
    // focus.
    QFocusEvent focus_out(QEvent::FocusOut);
    QApplication::sendEvent(field, &focus_out);
    EXPECT_EQ(field->text(), c.shown) << c.typed;
  }
  QTest::mouseClick(control<QRadioButton>(1044), Qt::LeftButton);
  // The Wednesday box starts checked, so the click clears it.
  QTest::mouseClick(control<QCheckBox>(1047), Qt::LeftButton);
  const Settings& settings = window->agent().settings;
  // Settings hold the last value each field took: hour 7 and minute 5.
  EXPECT_EQ(settings.timer_hr, 7);
  EXPECT_EQ(settings.timer_min, 5);
  EXPECT_EQ(settings.timer_pm, 1);
  EXPECT_EQ(settings.timer_wed, 0);
}

TEST_F(MainWindowTest, ExitTakesOverTheFieldsAndSavesTheSettingsOnce) {
  open_window();
  QLineEdit* hour = control<QLineEdit>(1028);
  hour->setText(QString());
  // The 9 has had no focus-out, so only Exit's take-over can store it.
  QTest::keyClicks(hour, "9");  // still in the field when Exit comes
  trigger(40001);
  EXPECT_TRUE(window->finished());
  EXPECT_FALSE(window->isVisible());
  Settings saved;
  // Starting from 0 means a 9 can only come from the saved registry.
  saved.timer_hr = 0;
  load_settings(saved);
  EXPECT_EQ(saved.timer_hr, 9);
  // Later close requests save nothing again.
  std::remove(base.registry_file().c_str());
  window->close();
  window->finish();
  EXPECT_FALSE(std::filesystem::exists(base.registry_file()));
}

TEST_F(MainWindowTest, CloseDuringARunStopsItThenClosesOnce) {
  kit::write_file("settings.dat", tasks_named({"Hang", "Second"}));
  open_window();
  bool finished_while_running = true;
  while_hanging([&] {
    // Both closes arrive during the hanging task. The window must neither finish inside the run
    // nor act twice.
    window->close();
    window->close();
    finished_while_running = window->finished();
  });
  // The first close stops the hanging task, so the second task never starts. Once the run has
  // ended, the window finishes and its settings are saved.
  QTest::mouseClick(button(1022), Qt::LeftButton);
  EXPECT_FALSE(finished_while_running);
  EXPECT_TRUE(window->finished());
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(history_without_starts(), (Lines{"Ready.", "", "  Task Aborted"}));
  EXPECT_TRUE(std::filesystem::exists(base.registry_file()));
}

TEST_F(MainWindowTest, TheTimerStartsRunAllShowingAMinimisedWindow) {
  kit::write_file("settings.dat", tasks_named({"Hang", "Second"}));
  Settings settings;
  settings.timer_hr = 10;
  settings.timer_min = 1;
  open_window(settings);
  // The window is shown normally for the run and minimised again when the run ends.
  window->showMinimized();
  bool minimized_while_running = true;
  while_hanging([&] {
    minimized_while_running = window->isMinimized();
    kit::write_file("work/release", "");
  });
  now = {10, 1, 1};
  // The tick at 10:01 matches the timer's 10:01 and starts Run All. It also refreshes the
  // current-time field.
  window->timer_tick();
  EXPECT_FALSE(minimized_while_running);
  EXPECT_TRUE(window->isMinimized());
  EXPECT_EQ(history_without_starts(), (Lines{"Ready.", "Auto timer Starting...", "",
                                             "  Task Complete", "", "  Task Complete"}));
  EXPECT_EQ(control<QLineEdit>(1030)->text(), "10:01 AM");
}

TEST_F(MainWindowTest, ATimerFiringDuringARunStartsRunAllAfterItOnce) {
  kit::write_file("settings.dat", tasks_named({"Hang", "Second"}));
  Settings settings;
  settings.timer_hr = 10;
  settings.timer_min = 1;
  open_window(settings);
  int starts_during_run = -1;
  while_hanging([&] {
    // Two ticks at the timer's minute during Run One start nothing then. They leave one Run All
    // for after the run.
    now = {10, 1, 1};
    window->timer_tick();
    window->timer_tick();
    starts_during_run = starts_of_task(0) + starts_of_task(1);
    kit::write_file("work/release", "");
  });
  QTest::mouseClick(button(1019), Qt::LeftButton);
  EXPECT_EQ(starts_during_run, 1);
  // Run One of task 0, then the scheduled Run All of both tasks, once.
  EXPECT_EQ(starts_of_task(0), 2);
  EXPECT_EQ(starts_of_task(1), 1);
  Lines lines = history();
  // Both ticks together produce a single scheduled Run All.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Auto timer Starting..."), 1);
}

TEST_F(MainWindowTest, ATimerFiringBehindADialogWaitsForItToClose) {
  kit::write_file("settings.dat", tasks_named({"First"}));
  Settings settings;
  settings.timer_hr = 10;
  settings.timer_min = 1;
  open_window(settings);
  int starts_while_open = -1;
  // This posted callback runs inside the Options dialog's modal loop, after trigger(40009) has
  // opened it.
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    now = {10, 1, 1};
    window->timer_tick();
    starts_while_open = starts_of_task(0);
    dialog->close();
  });
  trigger(40009);
  EXPECT_EQ(starts_while_open, 0);
  // By the time the queued events have been processed, the Run All that waited for the dialog has
  // started task 0 once.
  QApplication::processEvents();
  EXPECT_EQ(starts_of_task(0), 1);
}

}  // namespace
