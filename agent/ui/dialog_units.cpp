// The dialog font's base units.
#include "agent/ui/dialog_units.h"

#include <QFontMetrics>

DialogUnits::DialogUnits(const QFont& font) {
  QFontMetrics metrics(font);
  // The average width of the 52 letters, rounded, as dialog templates measure it.
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  base_width_ = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
  base_height_ = metrics.height();
}
