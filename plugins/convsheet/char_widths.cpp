// The standard font's width table, written as the characters of each width.
#include "plugins/convsheet/char_widths.h"

#include <array>
#include <string_view>

namespace convsheet {
namespace {

struct WidthGroup {
  int width;
  std::string_view characters;
};

// Characters not listed here keep kOtherWidth, and a character listed in two groups takes the
// width of the later group, because make_table applies the groups in order.
constexpr WidthGroup kGroups[] = {
    {2, "!'.:Iil|"},
    {3, " ,;[]`j"},
    {4, "\"()-EFJ_cfrstz{}"},
    {5, "/0123456789?ABCLPRST\\abdeghknopquv"},
    {6, "$*+<=>DGHKNUVXYZ^wxy"},
    {7, "&OQ~"},
    {8, "#%@MWm"},
};

constexpr int kOtherWidth = 5;

constexpr std::array<int, 256> make_table() {
  std::array<int, 256> table{};
  for (int& width : table) width = kOtherWidth;
  for (const WidthGroup& group : kGroups) {
    // The cast keeps bytes above 0x7F from giving a negative index; for example, 'W' sets
    // table[87] to 8.
    for (char c : group.characters) table[static_cast<unsigned char>(c)] = group.width;
  }
  return table;
}

// The table is built at compile time, so char_width is a plain lookup and needs no setup call
// first.
constexpr std::array<int, 256> kWidths = make_table();

}  // namespace

int char_width(unsigned char c) {
  return kWidths[c];
}

}  // namespace convsheet
