// The date and time suffix of database names.
#include "plugins/runtime/date_time_suffix.h"

#include "platform/locale_time.h"

namespace plugin {

// The locale's formatting writes into a 50-character buffer: 49 characters and the end.
static constexpr size_t kFormatMax = 49;

void add_date_time_suffix(std::string& name, bool add_date, bool add_time, std::time_t now) {
  if (add_date) name.append(" ").append(platform::format_short_date(now, kFormatMax));
  if (add_time) name.append(" ").append(platform::format_time_of_day(now, kFormatMax));
  if (name.size() > kDatabaseNameMax) name.resize(kDatabaseNameMax);
}

}  // namespace plugin
