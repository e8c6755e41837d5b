// Finding the news clipper's settings in params.in by the first options of their groups.
#include "plugins/clipnews/settings.h"

#include "plugins/clipnews/texts.h"
#include "plugins/runtime/read_params.h"

namespace clipnews {

void read_settings(Settings& s) {
  const plugin::GroupLabel groups[] = {
      {kCategoriesOption, s.categories, true},
      {kSuffixOption, s.suffix, true},
      {kFormatOption, {&s.format, 1}, false},
  };
  plugin::read_params({{}, groups});
}

}  // namespace clipnews
