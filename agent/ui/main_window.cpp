// The main window: its controls laid out from the dialog template, its commands, the
// running mode that guards a run, and the closing steps.
#include "agent/ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <limits>

#include "agent/config/settings_store.h"
#include "agent/engine/base_folder_lock.h"
#include "agent/engine/hotsync.h"
#include "agent/engine/task_runner.h"
#include "agent/engine/task_store.h"
#include "agent/net/dial_up.h"
#include "agent/ui/dialog_units.h"
#include "agent/ui/dialup_dialog.h"
#include "agent/ui/message_box.h"
#include "agent/ui/options_dialog.h"
#include "agent/ui/text_codec.h"

const char* const kAboutText =
    "Pelliver Version 1.00\n"
    "\n"
    "The Universal Palm data acquisition and conversion program\n"
    "\n"
    "Pelliver is a handheld-format data converter, installer, and offline web browser\n"
    "which intelligently formats local, network, and web-resident data for the Palm,\n"
    "converting them to standard formats for viewing in popular programs like Lectiva\n"
    "Dinora, and Tabulon";

namespace {

// The window's client area in dialog units.
constexpr int kWidth = 259, kHeight = 274;

// Sunday comes first, and an index here is the day number passed to timer_weekday.
const char* const kWeekdayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Sunday's box has id 1032, Monday's to Saturday's 1045 to 1050.
const int kWeekdayIds[7] = {1032, 1045, 1046, 1047, 1048, 1049, 1050};

// Controls are named "id" followed by their template number, so they can be found by name.
QString id_name(int id) {
  return QStringLiteral("id%1").arg(id);
}

// Turns a rectangle given in dialog units into pixels. An id of 0 leaves the widget unnamed.
template <typename Widget>
Widget* place(Widget* widget, const DialogUnits& units, int x, int y, int width, int height,
              int id = 0) {
  widget->setGeometry(units.rect(x, y, width, height));
  if (id != 0) widget->setObjectName(id_name(id));
  return widget;
}

QLabel* label(QWidget* parent, const char* text, const DialogUnits& units, int x, int y, int width,
              Qt::Alignment align = Qt::AlignLeft) {
  QLabel* shown = place(new QLabel(QString::fromLatin1(text), parent), units, x, y, width, 8);
  // Labels are always centred vertically in their 8-unit height, whatever horizontal alignment is
  // passed.
  shown->setAlignment(align | Qt::AlignVCenter);
  return shown;
}

// A timer field shows what the clock check computes with, also a stored value wider than
// the two characters a user may type.
void show_timer_value(QLineEdit* field, const std::string& text) {
  // The length limit is 2 or the shown text's length, whichever is larger. A 3-character stored
  // value gets a limit of 3, so it shows in full instead of being cut.
  field->setMaxLength(std::max<int>(2, static_cast<int>(text.size())));
  field->setText(QString::fromStdString(text));
}

}  // namespace

MainWindow::MainWindow(const Settings& settings, std::vector<CatalogueEntry> catalogue, Clock clock)
    : agent_(*this), catalogue_(std::move(catalogue)), scheduler_(std::move(clock)) {
  agent_.settings = settings;
  setWindowTitle(QStringLiteral("Pelliver by Quorvex Software"));
  setWindowIcon(QIcon(QStringLiteral(":/pelliver/pelliver.svg")));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  build_menu();
  build_controls();
  show_timer_settings();
  // The window keeps the template's size: nothing in it grows.
  setFixedSize(sizeHint());
  clock_timer_.setInterval(kClockTickMs);
  connect(&clock_timer_, &QTimer::timeout, this, &MainWindow::timer_tick);
}

MainWindow::~MainWindow() = default;

void MainWindow::build_menu() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  // Each menu command is named after its id and connected to a member function of the window.
  auto add = [&](const char* text, int id, void (MainWindow::*command)()) {
    QAction* action = file->addAction(QString::fromLatin1(text));
    action->setObjectName(id_name(id));
    connect(action, &QAction::triggered, this, command);
  };
  add("&About Pelliver", 40002, &MainWindow::show_about);
  file->addSeparator();
  add("&Options...", 40009, &MainWindow::open_options);
  file->addSeparator();
  add("E&xit", 40001, &MainWindow::exit_program);
}

void MainWindow::build_controls() {
  auto* client = new QWidget(this);
  DialogUnits units(client->font());
  client->setFixedSize(units.size(kWidth, kHeight));
  setCentralWidget(client);

  // Tasks: the list with its buttons beside it, the commands that run tasks set apart.
  place(new QGroupBox(QStringLiteral("Tasks"), client), units, 7, 3, 245, 113);
  task_list_ = place(new QListWidget(client), units, 14, 14, 172, 96, 1023);
  // The buttons share one column 52 units wide, spaced 16 units apart; Run One and Run All sit 2
  // units lower to stand apart.
  auto button = [&](const char* text, int y, int id) {
    return place(new QPushButton(QString::fromLatin1(text), client), units, 193, y, 52, 14, id);
  };
  add_button_ = button("&Add Task", 14, 1017);
  edit_button_ = button("&Edit", 30, 1018);
  delete_button_ = button("&Delete", 46, 1020);
  clone_button_ = button("&Clone", 62, 1021);
  run_one_button_ = button("Run &One", 80, 1019);
  run_all_button_ = button("&Run All", 96, 1022);

  // The status line and the history pane.
  label(client, "Status", units, 9, 123, 28);
  status_line_ = place(new QLineEdit(client), units, 38, 121, 214, 12, 1025);
  status_line_->setReadOnly(true);
  status_line_->setFocusPolicy(Qt::NoFocus);
  place(new QGroupBox(QStringLiteral("History"), client), units, 7, 136, 245, 67);
  history_pane_ = place(new QPlainTextEdit(client), units, 14, 147, 231, 50, 1026);
  history_pane_->setReadOnly(true);
  history_pane_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  // The daily timer: switch and current time, start time, weekdays.
  place(new QGroupBox(QStringLiteral("Run All at Time..."), client), units, 7, 207, 245, 63);
  timer_on_box_ =
      place(new QCheckBox(QStringLiteral("Timer On"), client), units, 14, 220, 60, 10, 1027);
  label(client, "Current Time", units, 130, 221, 58, Qt::AlignRight);
  current_time_ = place(new QLineEdit(client), units, 192, 219, 53, 12, 1030);
  current_time_->setReadOnly(true);
  current_time_->setAlignment(Qt::AlignCenter);
  current_time_->setFocusPolicy(Qt::NoFocus);
  label(client, "Start Time", units, 14, 237, 40);
  hour_field_ = place(new QLineEdit(client), units, 56, 235, 15, 12, 1028);
  label(client, ":", units, 71, 237, 5, Qt::AlignHCenter);
  minute_field_ = place(new QLineEdit(client), units, 76, 235, 15, 12, 1029);
  for (QLineEdit* field : {hour_field_, minute_field_}) {
    field->setAlignment(Qt::AlignRight);
    // eventFilter takes a field's value when it loses focus.
    field->installEventFilter(this);
  }
  am_button_ = place(new QRadioButton(QStringLiteral("AM"), client), units, 100, 236, 28, 10, 1043);
  pm_button_ = place(new QRadioButton(QStringLiteral("PM"), client), units, 130, 236, 28, 10, 1044);
  for (int day = 0; day < 7; ++day) {
    weekday_boxes_[day] = place(new QCheckBox(QString::fromLatin1(kWeekdayNames[day]), client),
                                units, 14 + day * 33, 253, 32, 10, kWeekdayIds[day]);
  }

  connect(add_button_, &QPushButton::clicked, this, &MainWindow::add_task);
  connect(edit_button_, &QPushButton::clicked, this, &MainWindow::edit_or_stop);
  connect(run_one_button_, &QPushButton::clicked, this, &MainWindow::run_one);
  connect(delete_button_, &QPushButton::clicked, this, &MainWindow::delete_selected);
  connect(clone_button_, &QPushButton::clicked, this, &MainWindow::clone_selected);
  connect(run_all_button_, &QPushButton::clicked, this, &MainWindow::run_all);

  // The timer's settings follow their controls at once.
  Settings& settings = agent_.settings;
  // The lambdas hold a reference into agent_.settings, a member that lives as long as the window
  // and its controls.
  connect(timer_on_box_, &QCheckBox::clicked, this,
          [this, &settings](bool on) { settings.timer_on = on; });
  for (int day = 0; day < 7; ++day) {
    connect(weekday_boxes_[day], &QCheckBox::clicked, this,
            [&settings, day](bool on) { timer_weekday(settings, day) = on; });
  }
  // AM and PM both store whether PM is checked, so clicking either keeps timer_pm in step.
  for (QRadioButton* half : {am_button_, pm_button_}) {
    connect(half, &QRadioButton::clicked, this,
            [this, &settings] { settings.timer_pm = pm_button_->isChecked(); });
  }
}

// Puts the stored timer settings into the controls. setChecked does not emit clicked, so nothing
// is written back while this runs.
void MainWindow::show_timer_settings() {
  Settings& settings = agent_.settings;
  timer_on_box_->setChecked(settings.timer_on != 0);
  for (int day = 0; day < 7; ++day)
    weekday_boxes_[day]->setChecked(timer_weekday(settings, day) != 0);
  (settings.timer_pm != 0 ? pm_button_ : am_button_)->setChecked(true);
  show_timer_value(hour_field_, timer_hour_text(settings.timer_hr));
  show_timer_value(minute_field_, timer_minute_text(settings.timer_min));
}

void MainWindow::take_hour_field() {
  Settings& settings = agent_.settings;
  // The text is passed to take_timer_field with the previous value and the allowed range, and the
  // field is then refilled from the stored result, so it always shows what will be saved.
  settings.timer_hr = take_timer_field(to_agent_text(hour_field_->text()), settings.timer_hr,
                                       kTimerHourLow, kTimerHourHigh);
  show_timer_value(hour_field_, timer_hour_text(settings.timer_hr));
}

void MainWindow::take_minute_field() {
  Settings& settings = agent_.settings;
  settings.timer_min = take_timer_field(to_agent_text(minute_field_->text()), settings.timer_min,
                                        kTimerMinuteLow, kTimerMinuteHigh);
  show_timer_value(minute_field_, timer_minute_text(settings.timer_min));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only FocusOut on the two time fields is acted on; every event still goes on to the base class.
  if (event->type() == QEvent::FocusOut) {
    if (watched == hour_field_) take_hour_field();
    if (watched == minute_field_) take_minute_field();
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::start(const char* dialup_module) {
  // The list is filled and the time shown before any message box can appear.
  reload_task_list(0);
  scheduler_.check_clock(agent_);
  current_time_->setText(QString::fromStdString(scheduler_.current_time()));
  // Without a Palm folder (said in a message box) the window goes on; targets are folders.
  (void)find_palm_users(agent_);
  // Closed from inside the wait of a start-up message box: nothing more to start.
  if (finished_) return;
  append_history("Ready.");
  // The clock only starts ticking once start-up is done, so no timer run can begin earlier.
  clock_timer_.start();
  load_dialup_module(agent_.net(), dialup_module);
}

int MainWindow::selected_task() const {
  return task_list_->currentRow();
}

// Clamps the wanted row into the list. add_task passes the largest int to select the last row. An
// empty list gets no current row, so selected_task returns -1.
void MainWindow::reload_task_list(int position) {
  task_list_->clear();
  for (const std::string& entry : load_task_list()) task_list_->addItem(from_agent_text(entry));
  int count = task_list_->count();
  if (count > 0) task_list_->setCurrentRow(std::clamp(position, 0, count - 1));
}

void MainWindow::set_running_mode(bool on) {
  // During a run only Edit stays visible, relabelled Stop, and edit_or_stop then turns a click
  // into a stop request.
  for (QPushButton* button :
       {add_button_, delete_button_, clone_button_, run_one_button_, run_all_button_})
    button->setVisible(!on);
  edit_button_->setText(on ? QStringLiteral("Stop") : QStringLiteral("&Edit"));
  task_running_ = on;
}

void MainWindow::run_modal(const std::function<void()>& dialog) {
  dialog();
  // Let the dialog go away first; then a Run All the timer asked for meanwhile may start.
  QTimer::singleShot(0, this, &MainWindow::start_pending_run);
}

void MainWindow::add_task() {
  if (task_running_) return;
  run_modal([this] {
    task_dialogs.new_task(*this);
    // A new task is appended, so the largest int selects the last row.
    reload_task_list(std::numeric_limits<int>::max());
  });
}

void MainWindow::edit_or_stop() {
  if (task_running_) {
    agent_.stop_requested = true;
    return;
  }
  int position = selected_task();
  if (task_list_->count() == 0 || position < 0) return;
  run_modal([this, position] {
    // The list is reloaded only when properties reports a save, and the same row stays selected.
    if (task_dialogs.properties(*this, position)) reload_task_list(position);
  });
}

void MainWindow::delete_selected() {
  if (task_running_) return;
  int position = selected_task();
  if (task_list_->count() == 0 || position < 0) return;
  run_modal([this, position] {
    QMessageBox::StandardButton answer = show_message(
        this, QStringLiteral("Confirm delete"), QStringLiteral("Permanently delete selected task?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Question);
    if (answer != QMessageBox::Yes) return;
    // delete_task returns 0 on success. Reloading at the same position, clamped, selects the new
    // last row when the last one was deleted.
    if (::delete_task(position) == 0) reload_task_list(position);
  });
}

void MainWindow::clone_selected() {
  if (task_running_) return;
  int position = selected_task();
  if (task_list_->count() == 0 || position < 0) return;
  // The copy is made first and shown selected at position + 1; then its properties open. Cancel
  // deletes the copy: cloning row 2 makes row 3, and Cancel deletes row 3 and selects row 2 again.
  if (::clone_task(position) != 0) return;
  reload_task_list(position + 1);
  run_modal([this, position] {
    if (task_dialogs.properties(*this, position + 1)) {
      reload_task_list(position + 1);
    } else if (::delete_task(position + 1) == 0) {
      reload_task_list(position);
    }
  });
}

void MainWindow::run_one() {
  if (task_running_) return;
  int position = selected_task();
  if (task_list_->count() > 0 && position >= 0) {
    // The lock does not wait: if it is held elsewhere, the user is told and nothing runs. hang_up
    // and after_busy run in every case.
    BaseFolderLock lock(BaseFolderLock::Wait::kNo);
    if (lock.held()) {
      set_running_mode(true);
      run_task(agent_, position);
      set_running_mode(false);
    } else {
      report_base_folder_taken();
    }
  }
  hang_up(agent_.net());
  after_busy();
}

void MainWindow::run_all() {
  if (task_running_) return;
  // A minimized window is restored for the run and minimized again afterwards.
  bool was_minimized = isMinimized();
  if (was_minimized) showNormal();
  int count = task_list_->count();
  BaseFolderLock lock(BaseFolderLock::Wait::kNo);
  if (!lock.held()) {
    report_base_folder_taken();
    // Without the lock the loop does nothing, but running mode, hang_up and after_busy still run,
    // so a pending close or a timer run is still handled.
    count = 0;
  }
  set_running_mode(true);
  int selected = selected_task();
  // The flag is cleared before the loop, and Stop or a close sets it again to end the loop after
  // the current task. An aborted task also ends the run.
  agent_.stop_requested = false;
  for (int position = 0; position < count && !agent_.stop_requested; ++position) {
    task_list_->setCurrentRow(position);
    if (run_task(agent_, position) == TaskOutcome::kAborted) break;
  }
  // The earlier selection comes back if it is still a valid row.
  if (selected >= 0 && selected < task_list_->count()) task_list_->setCurrentRow(selected);
  set_running_mode(false);
  if (was_minimized) showMinimized();
  hang_up(agent_.net());
  after_busy();
}

void MainWindow::report_base_folder_taken() {
  message_box("Pelliver", base_folder_taken_text(agent_.base_folder));
}

void MainWindow::after_busy() {
  // A close asked for during a run comes first. Otherwise a Run All the timer asked for meanwhile
  // may start.
  if (close_pending_) {
    close();
    return;
  }
  start_pending_run();
}

void MainWindow::start_pending_run() {
  // Never inside a run, behind a modal dialog that may still rewrite settings.dat, or once
  // the program is closing.
  if (!run_all_pending_ || task_running_ || finished_ || close_pending_ ||
      QApplication::activeModalWidget() != nullptr)
    return;
  // The flag is cleared before the run. A tick during the run sets it again, and after_busy then
  // starts another run.
  run_all_pending_ = false;
  run_all();
}

void MainWindow::timer_tick() {
  // The clock is checked and the time shown on every tick; a Run All only becomes pending when
  // check_clock reports that it fires.
  bool fires = scheduler_.check_clock(agent_);
  current_time_->setText(QString::fromStdString(scheduler_.current_time()));
  if (!fires) return;
  run_all_pending_ = true;
  start_pending_run();
}

void MainWindow::exit_program() {
  // Exit is ignored during a run, unlike the close box, whose closeEvent stops the run.
  if (!task_running_) close();
}

void MainWindow::show_about() {
  if (task_running_) return;
  run_modal([this] {
    show_message(this, QString::fromLatin1(kAboutCaption), QString::fromLatin1(kAboutText));
  });
}

void MainWindow::open_options() {
  if (task_running_) return;
  run_modal([this] {
    OptionsDialog dialog(agent_, this);
    dialog.exec();
  });
}

void MainWindow::close_by_signal() {
  // finish() reads this flag to write a failed save to stderr instead of opening a message box.
  closing_by_signal_ = true;
  close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A close that reaches the window behind a modal dialog comes from a signal (logout,
  // shutdown, Ctrl-C): the dialog is cancelled so that the close can go on.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(widget);
    if (dialog != nullptr && dialog->isVisible()) dialog->reject();
  }
  if (task_running_) {
    // Stop the run; the window closes as soon as it has ended (after_busy).
    agent_.stop_requested = true;
    // after_busy sees this flag when the run returns and calls close() again, which now reaches
    // finish().
    close_pending_ = true;
    event->ignore();
    return;
  }
  finish();
  event->accept();
}

void MainWindow::finish() {
  // finished_ makes later calls do nothing. The clock stops before saving. The time fields are
  // taken here because an edit still in progress has had no FocusOut.
  if (finished_) return;
  finished_ = true;
  clock_timer_.stop();
  take_hour_field();
  take_minute_field();
  if (!save_settings(agent_.settings)) {
    const char* text =
        "The settings could not be saved; the changes made since the start are lost.";
    // A signal's close (logout, shutdown) must not wait for an answer.
    if (closing_by_signal_) {
      std::fprintf(stderr, "Pelliver: %s\n", text);
    } else {
      show_message(this, QStringLiteral("Pelliver"), QString::fromLatin1(text));
    }
  }
  QCoreApplication::quit();
}

void MainWindow::append_history(const std::string& text) {
  // history_ holds the text with CRLF line ends. The shown copy turns them into plain newlines and
  // drops one final newline, so the pane has no empty last line; it then scrolls to the bottom.
  history_.append(text);
  QString shown = from_agent_text(history_.text());
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (shown.endsWith(QLatin1Char('\n'))) shown.chop(1);
  history_pane_->setPlainText(shown);
  history_pane_->verticalScrollBar()->setValue(history_pane_->verticalScrollBar()->maximum());
}

void MainWindow::set_status(const std::string& text) {
  status_line_->setText(from_agent_text(text));
  // Handling pending events lets the status line repaint during a long run.
  pump_messages(0);
}

void MainWindow::pump_messages(int milliseconds) {
  // Pending events are handled once. With a positive wait, the loop then waits for events until
  // the deadline. The single-shot timer wakes the wait if nothing else does, and it is restarted
  // with the remaining time, at least 1 ms. For 500 ms it starts at 500; if it fires early, it
  // restarts with what is left.
  QCoreApplication::processEvents();
  if (milliseconds <= 0) return;
  QDeadlineTimer deadline(milliseconds);
  // Wakes the wait below when the time is up, whatever else happens.
  QTimer wake;
  wake.setTimerType(Qt::PreciseTimer);
  wake.setSingleShot(true);
  while (!deadline.hasExpired()) {
    if (!wake.isActive())
      wake.start(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void MainWindow::message_box(const std::string& caption, const std::string& text) {
  show_message(this, from_agent_text(caption), from_agent_text(text));
}

bool MainWindow::edit_dialup_connection(DialupFields& fields) {
  DialupDialog dialog(fields, this);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The fields are replaced only on OK; after Cancel they keep their values and the result is
  // false.
  fields = dialog.fields();
  return true;
}
