// Install to User, laid out in dialog units.
#include "agent/ui/install_to_user_dialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "agent/ui/dialog_units.h"
#include "agent/ui/text_codec.h"

InstallToUserDialog::InstallToUserDialog(const std::vector<PalmUser>& users, QWidget* parent)
    : QDialog(parent), users_(users) {
  setObjectName(QStringLiteral("InstallToUserDialog"));
  setWindowTitle(QStringLiteral("Install to..."));
  // Its close box and Esc do nothing, so it has none.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  DialogUnits units(font());
  setFixedSize(units.size(186, 97));
  (new QLabel(QStringLiteral("Select a user folder:"), this))
      ->setGeometry(units.rect(7, 7, 118, 8));
  list_ = new QListWidget(this);
  list_->setGeometry(units.rect(7, 18, 118, 72));
  list_->setObjectName(QStringLiteral("id1013"));
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  for (const PalmUser& user : users_) list_->addItem(from_agent_text(user.name));
  if (list_->count() > 0) list_->setCurrentRow(0);

  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setGeometry(units.rect(132, 18, 47, 14));
  ok->setObjectName(QStringLiteral("id1011"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setGeometry(units.rect(132, 36, 47, 14));
  cancel->setObjectName(QStringLiteral("id1012"));
  // Cancel never takes Enter, so Enter always goes to OK.
  cancel->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, [this] {
    const int row = list_->currentRow();
    // A row counts only if it is current and also selected; on an empty list the row is -1, so
    // chosen_ stays empty.
    if (row >= 0 && list_->item(row)->isSelected()) chosen_ = users_[static_cast<size_t>(row)].name;
    // done() is called directly because reject() is overridden to do nothing, and Cancel does the
    // same below.
    done(QDialog::Accepted);
  });
  connect(cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void InstallToUserDialog::closeEvent(QCloseEvent* event) {
  // The close event is ignored, so the window manager cannot end the dialog either.
  event->ignore();
}
