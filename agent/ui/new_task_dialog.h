// New Task: the user picks a plug-in from the catalogue of start-up; OK adds a task for it
// and opens its Task Properties, and the task stays only if they end with a save.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "agent/engine/agent.h"
#include "agent/engine/plugin_catalogue.h"

class QListWidget;

class NewTaskDialog : public QDialog {
  Q_OBJECT

 public:
  NewTaskDialog(Agent& agent, const std::vector<CatalogueEntry>& catalogue,
                QWidget* parent = nullptr);

  // The catalogue row chosen with OK, -1 if none.
  int chosen_row() const { return chosen_; }

 private:
  void show_about();

  Agent& agent_;
  const std::vector<CatalogueEntry>& catalogue_;
  QListWidget* list_ = nullptr;
  int chosen_ = -1;
};

// The whole of New Task: the dialog, then for OK add_task with the chosen plug-in and the
// `clipping_target` setting, `open_properties` for the new task, and delete_task again
// unless it reported a save.
void run_new_task(Agent& agent, const std::vector<CatalogueEntry>& catalogue, QWidget* parent,
                  const std::function<bool(int position)>& open_properties);
