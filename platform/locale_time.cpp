// Locale date and time through strftime's %x and %X.
#include "platform/locale_time.h"

#include <clocale>

namespace platform {

void use_user_locale_for_time() {
  // An empty locale name takes LC_TIME from the environment; only time formatting follows it.
  std::setlocale(LC_TIME, "");
}

static std::string format(std::time_t when, const char* pattern, size_t max_chars) {
  std::tm local{};
  localtime_r(&when, &local);
  char buffer[128];
  size_t length = std::strftime(buffer, sizeof buffer, pattern, &local);
  // strftime returns 0 when the text doesn't fit the 128-byte buffer, giving an empty result; the
  // cut to max_chars counts bytes.
  if (length > max_chars) length = max_chars;
  return std::string(buffer, length);
}

std::string format_short_date(std::time_t when, size_t max_chars) {
  return format(when, "%x", max_chars);
}

std::string format_time_of_day(std::time_t when, size_t max_chars) {
  return format(when, "%X", max_chars);
}

}  // namespace platform
