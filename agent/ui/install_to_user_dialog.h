// Install to User: picks one of the Palm users found at start-up as a task's target.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "agent/engine/palm_desktop.h"

class QListWidget;

class InstallToUserDialog : public QDialog {
  Q_OBJECT

 public:
  InstallToUserDialog(const std::vector<PalmUser>& users, QWidget* parent = nullptr);

  // The user chosen with OK; none after Cancel or with an empty list.
  const std::optional<std::string>& chosen_user() const { return chosen_; }

  // Esc does nothing: only OK and Cancel end the dialog.
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  const std::vector<PalmUser>& users_;
  QListWidget* list_ = nullptr;
  std::optional<std::string> chosen_;
};
