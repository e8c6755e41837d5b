// The Options dialog: how the agent reaches the internet (dial-up connection and proxy),
// the verbose log and opening minimised. OK changes the settings in memory at once; they
// are written when the program closes. The password goes to the secret store.
#pragma once

#include <QDialog>

#include "agent/engine/agent.h"

class QCheckBox;
class QLineEdit;

class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  OptionsDialog(Agent& agent, QWidget* parent);

  void accept() override;

 private:
  Agent& agent_;
  QCheckBox* auto_dial_;
  QLineEdit* phone_number_;
  QLineEdit* login_name_;
  QLineEdit* password_;
  QCheckBox* proxy_active_;
  QLineEdit* proxy_address_;
  QLineEdit* proxy_port_;
  QCheckBox* verbose_log_;
  QCheckBox* open_minimized_;
};
