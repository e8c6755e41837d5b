// New Task, laid out in dialog units.
#include "agent/ui/new_task_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "agent/engine/plugin_about.h"
#include "agent/engine/task_store.h"
#include "agent/ui/dialog_units.h"
#include "agent/ui/text_codec.h"

NewTaskDialog::NewTaskDialog(Agent& agent, const std::vector<CatalogueEntry>& catalogue,
                             QWidget* parent)
    : QDialog(parent), agent_(agent), catalogue_(catalogue) {
  setObjectName(QStringLiteral("NewTaskDialog"));
  setWindowTitle(QStringLiteral("New Task"));
  DialogUnits units(font());
  // Every size and position is given in dialog units and converted through the dialog font's
  // metrics.
  setFixedSize(units.size(231, 190));
  (new QLabel(QStringLiteral("Select a plug-in to associate with the new task"), this))
      ->setGeometry(units.rect(7, 7, 217, 8));
  list_ = new QListWidget(this);
  list_->setGeometry(units.rect(7, 19, 160, 164));
  list_->setObjectName(QStringLiteral("id1010"));
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // In catalogue order: the list does no sorting of its own.
  for (const CatalogueEntry& entry : catalogue_)
    list_->addItem(from_agent_text(entry.shown_name()));
  // The first plug-in starts selected, so OK works at once. An empty catalogue leaves nothing
  // selected.
  if (list_->count() > 0) list_->setCurrentRow(0);

  auto button = [&](const char* text, int y, const char* id) {
    auto* made = new QPushButton(QString::fromLatin1(text), this);
    made->setGeometry(units.rect(174, y, 50, 14));
    made->setObjectName(QString::fromLatin1(id));
    // With auto-default off on every button, Enter goes only to OK, the one default button.
    made->setAutoDefault(false);
    return made;
  };
  QPushButton* ok = button("&OK", 19, "id1011");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] {
    const int row = list_->currentRow();
    // A current row can exist with its item deselected, and that also counts as no choice.
    if (row < 0 || !list_->item(row)->isSelected()) return;  // nothing chosen: stay open
    chosen_ = row;
    done(QDialog::Accepted);
  });
  connect(button("&Cancel", 37, "id1012"), &QPushButton::clicked, this, &QDialog::reject);
  connect(button("&About", 55, "id1013"), &QPushButton::clicked, this, &NewTaskDialog::show_about);
}

void NewTaskDialog::show_about() {
  const int row = list_->currentRow();
  if (row < 0 || !list_->item(row)->isSelected()) return;
  std::string text;
  // The plug-in's About box is shown only when read_plugin_about reports it filled `text`.
  if (read_plugin_about(agent_, catalogue_[static_cast<size_t>(row)].file_name, text))
    agent_.message_box(kAboutPluginCaption, text);
}

void run_new_task(Agent& agent, const std::vector<CatalogueEntry>& catalogue, QWidget* parent,
                  const std::function<bool(int position)>& open_properties) {
  int row = -1;
  {
    NewTaskDialog dialog(agent, catalogue, parent);
    // Cancel or a close leaves nothing added.
    if (dialog.exec() != QDialog::Accepted) return;
    row = dialog.chosen_row();
  }
  // The dialog is closed before the plug-in is asked for its form.
  const int position = add_task(agent, catalogue[static_cast<size_t>(row)].file_name,
                                agent.settings.clipping_target);
  // A negative position means add_task added no task, so there is nothing to open or delete.
  if (position < 0) return;
  // Properties ended without a save, so the new task is deleted again. The result of delete_task
  // is not used.
  if (!open_properties(position)) (void)delete_task(position);
}
