// The Dial-up Connection dialog: the phone number, login name and password used to dial,
// asked for when a fetch needs to dial and no phone number is set.
#pragma once

#include <QDialog>

#include "agent/front/front_end.h"

class QLineEdit;

class DialupDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens with `fields` shown.
  DialupDialog(const DialupFields& fields, QWidget* parent);

  // The three fields as edited, each at most 50 characters.
  DialupFields fields() const;

 private:
  QLineEdit* phone_number_;
  QLineEdit* login_name_;
  QLineEdit* password_;
};
