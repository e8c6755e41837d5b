// The settings record the software-site and homepage clippers share, and its reading from
// params.in. Neither form has a text field: the database name and the page address are the
// site's.
#pragma once

#include <string_view>

#include "plugins/clipsoft/site.h"

namespace clipsoft {

inline constexpr std::string_view kFirstOption = "Add Date to Name";
inline constexpr std::string_view kFormatOption = "Lectiva";

// The states of the form's check-box group, in the form's order.
enum Option { kAddDate, kAddTime, kIncludeTitle, kOptionCount };

struct Settings {
  int options[kOptionCount] = {0, 0, 1};
  int format = kLectiva;

  bool on(Option option) const { return options[option] != 0; }
  Format output() const { return format == kGenericDoc ? kGenericDoc : kLectiva; }
};

void read_settings(Settings& settings);

}  // namespace clipsoft
