// The Options dialog, laid out in dialog units.
#include "agent/ui/options_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "agent/config/field_number.h"
#include "agent/ui/dialog_units.h"
#include "agent/ui/text_codec.h"

namespace {

// The longest proxy address and port field.
constexpr int kProxyAddressChars = 99;
// A port field of up to ten digits, e.g. "8080".
constexpr int kPortChars = 10;

QString id_name(int id) {
  return QStringLiteral("id%1").arg(id);
}

}  // namespace

OptionsDialog::OptionsDialog(Agent& agent, QWidget* parent) : QDialog(parent), agent_(agent) {
  setWindowTitle(QStringLiteral("Options"));
  setObjectName(QStringLiteral("OptionsDialog"));
  DialogUnits units(font());
  setFixedSize(units.size(199, 197));
  const Settings& settings = agent.settings;

  // Check boxes: a nonzero setting, of any value, shows as checked.
  auto check = [&](const char* text, int x, int y, int width, int id, int32_t on) {
    auto* box = new QCheckBox(QString::fromLatin1(text), this);
    box->setGeometry(units.rect(x, y, width, 10));
    box->setObjectName(id_name(id));
    box->setChecked(on != 0);
    return box;
  };
  // Line edits: a caption label with the field as its buddy, and a length limit on what can be
  // typed.
  auto field = [&](const char* caption, int y, int width, int id, const QString& text,
                   int max_chars) {
    auto* label = new QLabel(QString::fromLatin1(caption), this);
    label->setGeometry(units.rect(16, y + 2, 54, 8));
    auto* edit = new QLineEdit(this);
    edit->setGeometry(units.rect(72, y, width, 12));
    edit->setObjectName(id_name(id));
    // The typed length is held to the limit that accept() passes again to to_agent_text.
    edit->setMaxLength(max_chars);
    edit->setText(text);
    label->setBuddy(edit);
    return edit;
  };

  (new QGroupBox(QStringLiteral("Internet Connection"), this))
      ->setGeometry(units.rect(7, 4, 185, 83));
  auto_dial_ = check("Automatically Dial Connection", 16, 17, 150, 1038, settings.auto_dial);
  // The dialup fields share one limit, kDialupTextSize, on screen and when stored.
  const int dialup_chars = static_cast<int>(kDialupTextSize);
  phone_number_ =
      field("Phone Number", 32, 110, 1041, from_agent_text(settings.phone_number), dialup_chars);
  login_name_ =
      field("Login Name", 49, 110, 1042, from_agent_text(settings.login_name), dialup_chars);
  // Showing the password needs no warning about the secret store; storing it does.
  password_ = field("Password", 66, 110, 1037, from_agent_text(agent.dialup_password.get(nullptr)),
                    dialup_chars);
  password_->setEchoMode(QLineEdit::Password);

  (new QGroupBox(QStringLiteral("Proxy"), this))->setGeometry(units.rect(7, 92, 185, 62));
  proxy_active_ = check("Use Internet Proxy", 16, 105, 150, 1043, settings.proxy_active);
  proxy_address_ = field("IP Address", 120, 110, 1044, from_agent_text(settings.proxy_address),
                         kProxyAddressChars);
  proxy_port_ = field("Port", 137, 40, 1045, QString::number(settings.proxy_port), kPortChars);
  // The validator lets only digits in, and an empty field is allowed.
  proxy_port_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), proxy_port_));

  verbose_log_ = check("Keep Verbose Log", 9, 161, 90, 1039, settings.verbose_log);
  open_minimized_ = check("Open Minimized", 9, 176, 90, 1040, settings.open_minimized);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setGeometry(units.rect(142, 159, 50, 14));
  ok->setObjectName(id_name(1011));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setGeometry(units.rect(142, 176, 50, 14));
  cancel->setObjectName(id_name(1012));
  connect(ok, &QPushButton::clicked, this, &OptionsDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Only OK writes the fields back into agent_.settings. Cancel goes through QDialog::reject and
// changes nothing.
void OptionsDialog::accept() {
  Settings& settings = agent_.settings;
  settings.verbose_log = verbose_log_->isChecked();
  settings.auto_dial = auto_dial_->isChecked();
  settings.open_minimized = open_minimized_->isChecked();
  settings.proxy_active = proxy_active_->isChecked();
  settings.phone_number = to_agent_text(phone_number_->text(), kDialupTextSize);
  settings.login_name = to_agent_text(login_name_->text(), kDialupTextSize);
  // The password is handed to the dialup password store. Any line it reports is added to the
  // agent's history.
  agent_.dialup_password.set(to_agent_text(password_->text(), kDialupTextSize),
                             [this](const std::string& line) { agent_.append_history(line); });
  settings.proxy_address = to_agent_text(proxy_address_->text(), kProxyAddressChars);
  // When read_field_number gives no number, the stored proxy port stays as it was.
  if (std::optional<int32_t> port = read_field_number(to_agent_text(proxy_port_->text())))
    settings.proxy_port = *port;
  // The dialog closes as Accepted only after every field has been written.
  QDialog::accept();
}
