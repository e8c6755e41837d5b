// Finding the weather clipper's settings in params.in by their captions.
#include "plugins/clipsky/settings.h"

#include "plugins/clipsky/texts.h"
#include "plugins/runtime/read_params.h"

namespace clipsky {

void read_settings(Settings& s) {
  const plugin::TextLabel texts[] = {{kZipCaption, &s.zip, kZipBuffer}};
  const plugin::GroupLabel groups[] = {
      {kFirstOption, s.add_date_time, true},
      {kFormatOption, {&s.format, 1}, false},
  };
  plugin::read_params({texts, groups});
}

}  // namespace clipsky
