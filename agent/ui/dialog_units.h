// Dialog units: positions and sizes of the window's controls are given in units of the
// dialog font (a quarter of its average character width, an eighth of its height), so the
// window keeps its proportions at any font size.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);

  int x(int units) const { return (units * base_width_ + 2) / 4; }
  int y(int units) const { return (units * base_height_ + 4) / 8; }
  QRect rect(int left, int top, int width, int height) const {
    return QRect(x(left), y(top), x(width), y(height));
  }
  QSize size(int width, int height) const { return QSize(x(width), y(height)); }

 private:
  int base_width_;
  int base_height_;
};
