// The Dial-up Connection dialog, laid out in dialog units.
#include "agent/ui/dialup_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "agent/config/settings.h"
#include "agent/ui/dialog_units.h"
#include "agent/ui/text_codec.h"

DialupDialog::DialupDialog(const DialupFields& fields, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Dial-up Connection"));
  setObjectName(QStringLiteral("DialupDialog"));
  DialogUnits units(font());
  // The fixed size and every geometry below are in dialog units, turned into pixels from this
  // dialog's font, so the layout scales with it.
  setFixedSize(units.size(186, 92));

  auto* group = new QGroupBox(QStringLiteral("Internet Connection"), this);
  group->setGeometry(units.rect(7, 4, 172, 63));
  // Each label sits 2 units lower than its 12-unit edit, so their texts line up. The edit is named
  // so that it can be found by name, and its maximum length is the same size that fields() cuts
  // to.
  auto field = [&](const char* caption, int y, const char* name, const std::string& text) {
    auto* label = new QLabel(QString::fromLatin1(caption), this);
    label->setGeometry(units.rect(14, y + 2, 52, 8));
    auto* edit = new QLineEdit(from_agent_text(text), this);
    edit->setGeometry(units.rect(68, y, 104, 12));
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(static_cast<int>(kDialupTextSize));
    label->setBuddy(edit);
    return edit;
  };
  phone_number_ = field("Phone Number", 16, "phone_number", fields.phone_number);
  login_name_ = field("Login Name", 32, "login_name", fields.login_name);
  password_ = field("Password", 48, "password", fields.password);
  password_->setEchoMode(QLineEdit::Password);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setGeometry(units.rect(75, 72, 50, 14));
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setGeometry(units.rect(129, 72, 50, 14));
  cancel->setObjectName(QStringLiteral("cancel"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

DialupFields DialupDialog::fields() const {
  // Each edit's text goes through to_agent_text with the same size limit that was set on the edit,
  // so a value that is too long cannot reach DialupFields.
  return {to_agent_text(phone_number_->text(), kDialupTextSize),
          to_agent_text(login_name_->text(), kDialupTextSize),
          to_agent_text(password_->text(), kDialupTextSize)};
}
