// Task Properties: the task's name and target, and the plug-in's settings as controls built
// from the task's stored form. OK saves the task; Cancel leaves it as it was.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "agent/engine/agent.h"
#include "agent/engine/task_editing.h"

class QLineEdit;

class TaskPropertiesDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens the task at `position` of settings.dat; with no such task (or no file) only the
  // fixed controls are shown, empty, and OK is refused.
  TaskPropertiesDialog(Agent& agent, int position, QWidget* parent = nullptr);

  // Whether OK saved the task.
  bool saved() const { return saved_; }

  // Where the settings part ends (y) and its widest field (w), as the window was sized.
  int settings_end() const { return y_; }
  int widest_field() const { return w_; }

  // Esc does nothing: only OK and Cancel end the dialog.
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_fixed_controls();
  void build_group(size_t index);
  void place_caption(const FormGroup& group, int top);
  void size_window();
  void choose_user();
  void choose_folder();
  void choose_file(QLineEdit* field);
  void show_about();
  void run_live_update();
  void save();

  Agent& agent_;
  int position_;
  bool loaded_ = false;  // the task was read; without it nothing can be saved
  bool saved_ = false;
  EditedTask task_;

  QLineEdit* name_field_ = nullptr;
  QLineEdit* target_field_ = nullptr;
  std::vector<QLineEdit*> update_fields_;
  // Each takes its control's state into the form when OK is pressed.
  std::vector<std::function<void(TaskForm&)>> take_values_;

  int y_ = 0;    // the top of the next group
  int w_ = 0;    // the widest declared field
  int row_ = 0;  // the next row of the form's controls, for their identifiers
};
