/*
 * Checks add_date_time_suffix at one fixed time in each flag combination, together with the
 * 31-character cut. It runs in the C locale and in UTC so that the date and the time format the
 * same everywhere.
 */
#include "plugins/runtime/date_time_suffix.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace plugin {
namespace {

TEST(DateTimeSuffix, AppendsLocaleDateAndTimeAndCutsTo31) {
  std::setlocale(LC_TIME, "C");
  setenv("TZ", "UTC", 1);
  tzset();
  const std::time_t when = 974302927;  // 2000-11-15 15:42:07 UTC

  // In the "Clipped Document" case, the full name would be 16 + 1 + 8 + 1 + 8 = 34 characters, so
  // the cut to 31 drops ":07". The 40-character name shows the cut also applies when nothing is
  // appended.
  struct {
    std::string name;
    bool date, time;
    std::string expected;
  } cases[] = {
      {"Clipped Page", false, false, "Clipped Page"},
      {"Clipped Page", true, false, "Clipped Page 11/15/00"},
      {"Clipped Page", false, true, "Clipped Page 15:42:07"},
      {"Clipped Page", true, true, "Clipped Page 11/15/00 15:42:07"},
      {"Clipped Document", true, true, "Clipped Document 11/15/00 15:42"},
      {std::string(40, 'n'), false, false, std::string(31, 'n')},
      {std::string(31, 'n'), false, false, std::string(31, 'n')},
      {"", false, false, ""},
  };
  for (auto& c : cases) {
    std::string name = c.name;
    add_date_time_suffix(name, c.date, c.time, when);
    EXPECT_EQ(name, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace plugin
