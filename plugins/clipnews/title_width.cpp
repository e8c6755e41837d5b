// The index font's character widths, blank (32) to tilde (126).
#include "plugins/clipnews/title_width.h"

#include <array>

namespace clipnews {
namespace {

constexpr std::array<unsigned char, 95> kWidths{
    2, 2, 4, 8, 6, 8, 7, 2, 4, 4, 6, 6, 3, 4, 2, 5,  // blank to /
    5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 2, 3, 6, 6, 6, 5,  // 0 to ?
    8, 5, 5, 5, 6, 4, 4, 6, 6, 2, 4, 6, 5, 8, 6, 7,  // @ to O
    5, 7, 5, 5, 5, 6, 6, 8, 6, 6, 6, 3, 5, 3, 6, 4,  // P to _
    3, 5, 5, 4, 5, 5, 4, 5, 5, 2, 3, 5, 2, 8, 5, 5,  // ` to o
    5, 5, 4, 4, 4, 5, 5, 6, 6, 6, 4, 4, 2, 4, 7,     // p to ~
};
constexpr int kOtherWidth = 5;  // below the blank, 127 and above
constexpr size_t kEllipsisAt = 30;
constexpr char kEllipsis = '\x85';

}  // namespace

int character_width(unsigned char c) {
  return c >= 32 && c <= 126 ? kWidths[c - 32] : kOtherWidth;
}

std::string shorten_title(const std::string& title) {
  int sum = 0;
  size_t added = 0;
  while (added < title.size() && sum < kIndexTitleWidth)
    sum += character_width(static_cast<unsigned char>(title[added++]));
  if (added == title.size()) return title;
  size_t blank = title.rfind(' ', added);
  if (blank != std::string::npos) return title.substr(0, blank) + kEllipsis;
  if (title.size() > kEllipsisAt) return title.substr(0, kEllipsisAt) + kEllipsis;
  return title;
}

}  // namespace clipnews
