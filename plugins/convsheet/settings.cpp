// Finding the spreadsheet converter's settings in params.in by their captions.
#include "plugins/convsheet/settings.h"

#include <cstdio>

#include "plugins/convsheet/texts.h"
#include "plugins/runtime/read_params.h"

namespace convsheet {

void read_settings(Settings& s) {
  std::string max_width;
  const plugin::TextLabel texts[] = {
      {kLocationCaption, &s.location, kTextBuffer},
      {kNameCaption, &s.name, kTextBuffer},
      {kMaxWidthCaption, &max_width, kTextBuffer},
  };
  const plugin::GroupLabel groups[] = {{kFirstOption, s.options, true}};
  plugin::read_params({texts, groups, nullptr});
  // Read as a decimal number; a line that doesn't start with one keeps the default.
  int width = 0;
  if (std::sscanf(max_width.c_str(), "%d", &width) == 1) s.max_column_width = width;
}

}  // namespace convsheet
