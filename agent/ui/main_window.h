// The main window: the task list and its commands, the status line and history pane, and
// the controls of the daily timer. It is the window program's front end for the engine.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "agent/engine/agent.h"
#include "agent/engine/history_text.h"
#include "agent/engine/plugin_catalogue.h"
#include "agent/engine/scheduler.h"
#include "agent/ui/task_dialogs.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class MainWindow : public QMainWindow, public FrontEnd {
  Q_OBJECT

 public:
  // `settings` as read at start-up; `catalogue` the plug-ins found then.
  MainWindow(const Settings& settings, std::vector<CatalogueEntry> catalogue,
             Clock clock = read_local_clock);
  ~MainWindow() override;

  Agent& agent() { return agent_; }
  const std::vector<CatalogueEntry>& catalogue() const { return catalogue_; }

  // The start-up steps once the window exists: the task list with its first entry selected,
  // the first clock check, the Palm users, "Ready.", the 30-second timer and the dial-up
  // module (`dialup_module` names it).
  void start(const char* dialup_module);

  // The task editing dialogs this window opens; tests put stand-ins in their place.
  struct TaskDialogs {
    std::function<bool(MainWindow&, int position)> properties = open_task_properties;
    std::function<void(MainWindow&)> new_task = open_new_task;
  };
  TaskDialogs task_dialogs;

  // The commands of the buttons and the menu. During a run all but Stop are ignored.
  void add_task();
  void edit_or_stop();
  void run_one();
  void delete_selected();
  void clone_selected();
  void run_all();
  void show_about();
  void open_options();
  void exit_program();

  // One tick of the 30-second timer: the clock check, and Run All when the timer fires.
  void timer_tick();

  bool task_running() const { return task_running_; }
  // The selected list position, -1 if none.
  int selected_task() const;
  // Fills the list from settings.dat again and selects `position`, or the last entry if the
  // list is now shorter; nothing if it is empty.
  void reload_task_list(int position);

  // The closing steps, run once however the program ends: the hour and minute fields are
  // taken over, the settings saved and the event loop told to end.
  void finish();
  // A close asked for by SIGTERM or SIGINT: as the close box, but nothing waits for the user.
  void close_by_signal();
  bool finished() const { return finished_; }

  // FrontEnd.
  void append_history(const std::string& text) override;
  void set_status(const std::string& text) override;
  void pump_messages(int milliseconds) override;
  void message_box(const std::string& caption, const std::string& text) override;
  bool edit_dialup_connection(DialupFields& fields) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_controls();
  void build_menu();
  void show_timer_settings();
  void take_hour_field();
  void take_minute_field();
  void set_running_mode(bool on);
  // After a run or a modal dialog: a close that waited, or a Run All the timer asked for.
  void after_busy();
  void start_pending_run();
  // Another agent runs tasks in the base folder: said in a message box.
  void report_base_folder_taken();
  // Runs `dialog` (a modal dialog or message box), then anything that waited for it.
  void run_modal(const std::function<void()>& dialog);

  Agent agent_;
  std::vector<CatalogueEntry> catalogue_;
  Scheduler scheduler_;
  HistoryText history_;
  QTimer clock_timer_;

  bool task_running_ = false;
  bool run_all_pending_ = false;  // the timer fired while a run or a dialog was in progress
  bool close_pending_ = false;    // a close arrived during a run
  bool finished_ = false;
  bool closing_by_signal_ = false;

  QListWidget* task_list_ = nullptr;
  QPushButton* add_button_ = nullptr;
  QPushButton* edit_button_ = nullptr;
  QPushButton* run_one_button_ = nullptr;
  QPushButton* delete_button_ = nullptr;
  QPushButton* clone_button_ = nullptr;
  QPushButton* run_all_button_ = nullptr;
  QLineEdit* status_line_ = nullptr;
  QPlainTextEdit* history_pane_ = nullptr;
  QCheckBox* timer_on_box_ = nullptr;
  QLineEdit* hour_field_ = nullptr;
  QLineEdit* minute_field_ = nullptr;
  QRadioButton* am_button_ = nullptr;
  QRadioButton* pm_button_ = nullptr;
  QCheckBox* weekday_boxes_[7] = {};
  QLineEdit* current_time_ = nullptr;
};

// The About box's caption and lines.
inline constexpr const char* kAboutCaption = "About Pelliver";
extern const char* const kAboutText;
