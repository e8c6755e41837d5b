// Finding the settings in params.in by the first options of their groups.
#include "plugins/clipsoft/settings.h"

#include "plugins/runtime/read_params.h"

namespace clipsoft {

void read_settings(Settings& s) {
  const plugin::GroupLabel groups[] = {
      {kFirstOption, s.options, true},
      {kFormatOption, {&s.format, 1}, false},
  };
  plugin::read_params({{}, groups});
}

}  // namespace clipsoft
