/*
 * Tests the scheduler through a stub clock that the test sets before each check. Each case gives
 * timer settings and a sequence of clock readings. For each reading it states whether the check
 * fires and what current_time shows. The history must end up holding only the firing lines.
 * Further tests cover the timer fields' clamping and display, and read_field_number.
 */
#include "agent/engine/scheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "agent/config/field_number.h"
#include "tests/support/recording_front_end.h"

namespace {

// Weekday numbers as ClockReading uses them, with Sunday as 0.
enum Day { kSun, kMon, kTue, kWed, kThu, kFri, kSat };

// One reading, the result expected from it and the text current_time must then show.
struct Check {
  ClockReading now;
  bool fires;
  const char* shown;
};

struct ClockCase {
  const char* name;
  Settings settings;
  std::vector<Check> checks;
};

// Leaves timer_on and the weekday flags as Settings gives them. The cases that fire expect those
// defaults to be on.
Settings timer_at(int hour, int minute, bool pm) {
  Settings settings;
  settings.timer_hr = hour;
  settings.timer_min = minute;
  settings.timer_pm = pm;
  return settings;
}

// Goes through timer_weekday's reference to set the chosen day's flag to 1 and every other day's
// flag to 0.
Settings only_on(Settings settings, int weekday) {
  for (int day = 0; day < 7; ++day) timer_weekday(settings, day) = day == weekday;
  return settings;
}

Settings timer_off(Settings settings) {
  settings.timer_on = 0;
  return settings;
}

// Worked examples. In the long-sleep case, last is 600 and now is 540, so the check wraps, and
// start 480 <= 540 fires. In the passed case, now is 420: 480 <= 420 and 480 > 600 are both false.
// In the hour-0 case, 0 * 60 + 10 is minute 10.
TEST(Scheduler, ClockChecks) {
  const ClockCase cases[] = {
      {"7:05 PM: checks at 19:04:50, 19:05:20 and 19:05:50 fire once, at the second",
       timer_at(7, 5, true),
       {{{19, 4, kWed}, false, "7:04 PM"},
        {{19, 5, kWed}, true, "7:05 PM"},
        {{19, 5, kWed}, false, "7:05 PM"},
        {{19, 6, kWed}, false, "7:06 PM"}}},
      {"11:59 PM noticed after midnight counts for Tuesday, the day of the check",
       only_on(timer_at(11, 59, true), kTue),
       {{{23, 58, kMon}, false, "11:58 PM"}, {{0, 0, kTue}, true, "12:00 AM"}}},
      {"11:59 PM noticed after midnight: Monday's flag does not decide",
       only_on(timer_at(11, 59, true), kMon),
       {{{23, 58, kMon}, false, "11:58 PM"}, {{0, 0, kTue}, false, "12:00 AM"}}},
      {"the defaults, 12:00 AM, fire at the first check after midnight",
       Settings{},
       {{{23, 59, kMon}, false, "11:59 PM"},
        {{0, 0, kTue}, true, "12:00 AM"},
        {{0, 0, kTue}, false, "12:00 AM"},
        {{0, 1, kTue}, false, "12:01 AM"}}},
      {"timer off: nothing fires, the time still shows",
       timer_off(timer_at(9, 7, false)),
       {{{9, 6, kFri}, false, "9:06 AM"}, {{9, 7, kFri}, false, "9:07 AM"}}},
      {"the first check never fires, even at the start minute",
       timer_at(12, 30, true),
       {{{12, 30, kSat}, false, "12:30 PM"}, {{12, 31, kSat}, false, "12:31 PM"}}},
      {"12:30 PM is minute 750",
       timer_at(12, 30, true),
       {{{12, 29, kSun}, false, "12:29 PM"}, {{12, 30, kSun}, true, "12:30 PM"}}},
      {"a weekday that is off never fires",
       only_on(timer_at(7, 5, true), kThu),
       {{{19, 4, kWed}, false, "7:04 PM"}, {{19, 5, kWed}, false, "7:05 PM"}}},
      {"after a long sleep only the two minutes of the day are compared",
       timer_at(8, 0, false),
       {{{10, 0, kMon}, false, "10:00 AM"}, {{9, 0, kTue}, true, "9:00 AM"}}},
      {"a start minute already passed when the day began is not fired",
       timer_at(8, 0, false),
       {{{10, 0, kMon}, false, "10:00 AM"}, {{7, 0, kTue}, false, "7:00 AM"}}},
      {"an hour of 0 from the registry enters the computation unchanged",
       timer_at(0, 10, false),
       {{{0, 9, kMon}, false, "12:09 AM"}, {{0, 10, kMon}, true, "12:10 AM"}}},
  };
  // Each case gets a fresh front end, agent and scheduler, so last_check_minute starts at -1
  // again.
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingFrontEnd front;
    Agent agent(front);
    agent.settings = c.settings;
    ClockReading now;
    // The lambda captures `now` by reference, so each check reads the value assigned just before
    // it.
    Scheduler scheduler([&now] { return now; });
    int fired = 0;
    for (const Check& check : c.checks) {
      now = check.now;
      bool fires = scheduler.check_clock(agent);
      EXPECT_EQ(fires, check.fires) << check.shown;
      EXPECT_EQ(scheduler.current_time(), check.shown);
      // The bool adds as 0 or 1, counting how many checks fired.
      fired += fires;
    }
    // Every fire must have added exactly one "Auto timer Starting..." line, and nothing else may
    // reach the history.
    std::vector<std::string> expected(fired, kAutoTimerStarting);
    EXPECT_EQ(front.history, expected);
  }
}

// Field text goes through take_timer_field and then back to display text. For example, "ab" with
// `value` 0 gives 0, clamped to 1. "7a" reads 7 and shows "07". An empty minute field with 99 is
// clamped to 59.
TEST(Scheduler, TimerFieldsWhenTheyLoseTheFocus) {
  struct Case {
    const char* typed;
    int32_t value;
    bool hour;
    const char* shown;
  } cases[] = {
      {"0", 7, true, "1"},    {"13", 7, true, "12"},   {"5", 7, true, "5"},
      {"", 7, true, "7"},     {"ab", 0, true, "1"},    {"-4", 7, true, "1"},
      {"75", 0, false, "59"}, {"5", 0, false, "05"},   {"x", 30, false, "30"},
      {"", 99, false, "59"},  {" 42", 0, false, "42"}, {"7a", 0, false, "07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    int32_t taken = c.hour ? take_timer_field(c.typed, c.value, kTimerHourLow, kTimerHourHigh)
                           : take_timer_field(c.typed, c.value, kTimerMinuteLow, kTimerMinuteHigh);
    // The hour shows unpadded and the minute with two digits.
    EXPECT_EQ(c.hour ? timer_hour_text(taken) : timer_minute_text(taken), c.shown);
  }
}

// Only a leading number counts. A lone "-" or a value beyond int32_t such as 9999999999 gives no
// number.
TEST(FieldNumber, ReadsTheLeadingDecimalNumber) {
  struct Case {
    const char* text;
    std::optional<int32_t> number;
  } cases[] = {
      {"8080", 8080}, {"", std::nullopt},         {"abc", std::nullopt},        {"12ab", 12},
      {"-3", -3},     {"2147483647", 2147483647}, {"9999999999", std::nullopt}, {"-", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(read_field_number(c.text), c.number) << c.text;
}

}  // namespace
