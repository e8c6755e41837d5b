// Finding the settings in params.in by their captions; only the query's caption differs
// between the sites.
#include "plugins/clipstock/settings.h"

#include "plugins/runtime/read_params.h"

namespace clipstock {

void read_settings(const Site& site, Settings& s) {
  const plugin::TextLabel texts[] = {
      {kNameCaption, &s.name, kNameBuffer},
      {site.query_caption, &s.query, kQueryBuffer},
  };
  const plugin::GroupLabel groups[] = {
      {kFirstOption, s.add_date_time, true},
      {kFormatOption, {&s.format, 1}, false},
  };
  plugin::read_params({texts, groups});
}

}  // namespace clipstock
