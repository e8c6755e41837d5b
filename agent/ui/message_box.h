// Every message box of the window program goes through show_message, so tests can answer
// them: with a hook set, the hook answers and no box is shown.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

using MessageBoxHook = std::function<QMessageBox::StandardButton(
    const QString& caption, const QString& text, QMessageBox::StandardButtons buttons)>;

// Replaces the hook (an empty one shows real boxes again).
void set_message_box_hook(MessageBoxHook hook);

// A modal message box titled `caption`, owned by `parent`; the button pressed.
QMessageBox::StandardButton show_message(QWidget* parent, const QString& caption,
                                         const QString& text,
                                         QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                         QMessageBox::Icon icon = QMessageBox::NoIcon);
