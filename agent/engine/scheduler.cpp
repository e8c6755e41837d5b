// The clock check and the rules of the timer fields.
#include "agent/engine/scheduler.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "agent/config/field_number.h"

// localtime_r fills a local std::tm, and its hour, minute and weekday fields are taken unchanged.
ClockReading read_local_clock() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_hour, local.tm_min, local.tm_wday};
}

// Worked examples: 12:30 PM gives 0 + 12 = hour 12, so 750. 7:05 PM gives 19 * 60 + 5 = 1145. A
// stored hour of 0 with AM stays 0, so 0:10 is minute 10.
int start_minute(const Settings& settings) {
  int hour = settings.timer_hr == 12 ? 0 : settings.timer_hr;
  if (settings.timer_pm != 0) hour += 12;
  return hour * 60 + settings.timer_min;
}

// Returns a reference, so callers can set a flag as well as read it. A weekday outside 0..6 is
// clamped: -1 reaches Sunday and 9 reaches Saturday.
int32_t& timer_weekday(Settings& settings, int weekday) {
  int32_t* days[] = {&settings.timer_sun, &settings.timer_mon, &settings.timer_tue,
                     &settings.timer_wed, &settings.timer_thu, &settings.timer_fri,
                     &settings.timer_sat};
  return *days[std::clamp(weekday, 0, 6)];
}

// Hour 0 and hour 12 both show as 12: 0:00 is "12:00 AM" and 12:30 is "12:30 PM".
std::string clock_text(const ClockReading& now) {
  int hour = now.hour % 12;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d %s", hour == 0 ? 12 : hour, now.minute,
                now.hour >= 12 ? "PM" : "AM");
  return text;
}

// When time has moved forward since the last check, the span is (last, now]. After a wrap the span
// is the rest of the old day plus [0, now]. For example, last 1439 and now 0 with start 0 fires.
// Equal minutes give no span, so one minute never fires twice.
bool Scheduler::check_clock(Agent& agent) {
  ClockReading reading = clock_();
  int now = reading.hour * 60 + reading.minute;
  int start = start_minute(agent.settings);
  int last = last_check_minute_;
  bool in_span = false;
  if (last < now) {
    in_span = last < start && start <= now;
  } else if (last > now) {
    // Midnight has passed since the previous check.
    in_span = start <= now || start > last;
  }
  // last starts at -1, so the first check never fires. The weekday is the one read now, not the
  // day the span began.
  bool fires = agent.settings.timer_on != 0 &&
               timer_weekday(agent.settings, reading.weekday) != 0 && last >= 0 && in_span;
  if (fires) agent.append_history(kAutoTimerStarting);
  // The time text and the last minute are updated even when the timer is off or does not fire.
  current_time_ = clock_text(reading);
  last_check_minute_ = now;
  return fires;
}

// The typed number wins over `value`, and either is clamped. For an hour, "13" gives 12, "-4"
// gives 1, and "" with `value` 7 gives 7.
int32_t take_timer_field(std::string_view text, int32_t value, int32_t low, int32_t high) {
  std::optional<int32_t> typed = read_field_number(text);
  return std::clamp(typed.value_or(value), low, high);
}

std::string timer_hour_text(int32_t hour) {
  return std::to_string(hour);
}

// Minutes are zero-padded to two digits: 5 shows as "05".
std::string timer_minute_text(int32_t minute) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", static_cast<int>(minute));
  return text;
}
