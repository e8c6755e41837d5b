// The one way the window program shows a message box.
#include "agent/ui/message_box.h"

#include <QLabel>

namespace {

MessageBoxHook& hook() {
  static MessageBoxHook installed;
  return installed;
}

}  // namespace

void set_message_box_hook(MessageBoxHook new_hook) {
  hook() = std::move(new_hook);
}

QMessageBox::StandardButton show_message(QWidget* parent, const QString& caption,
                                         const QString& text, QMessageBox::StandardButtons buttons,
                                         QMessageBox::Icon icon) {
  if (hook()) return hook()(caption, text, buttons);
  QMessageBox box(icon, caption, text, buttons, parent);
  // The texts' lines are laid out by their authors (the About box): kept as written.
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
    label->setWordWrap(false);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}
