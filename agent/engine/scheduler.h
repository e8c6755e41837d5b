// The daily timer: all tasks run once a day at the start time, on the chosen weekdays. A
// front end calls check_clock every 30 seconds and starts Run All when it fires.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "agent/engine/agent.h"

// The local time as the timer sees it.
struct ClockReading {
  int hour = 0;     // 0 to 23
  int minute = 0;   // 0 to 59
  int weekday = 0;  // 0 for Sunday to 6 for Saturday
};
using Clock = std::function<ClockReading()>;

// The computer's local time.
ClockReading read_local_clock();

// The minute of the day at which the timer fires: 12 o'clock counts as hour 0, PM adds 12.
// Stored values are taken as they are, also out of range.
int start_minute(const Settings& settings);

// The setting of the weekday flag for `weekday` (0 Sunday to 6 Saturday).
int32_t& timer_weekday(Settings& settings, int weekday);

// "%d:%02d %s" with the hour of a 12-hour clock and AM or PM, such as "9:07 AM".
std::string clock_text(const ClockReading& now);

inline constexpr const char* kAutoTimerStarting = "Auto timer Starting...";

// How often a front end checks the clock.
inline constexpr int kClockTickMs = 30000;

class Scheduler {
 public:
  explicit Scheduler(Clock clock = read_local_clock) : clock_(std::move(clock)) {}

  // Reads the clock and tells whether the start minute has come since the previous check
  // (then "Auto timer Starting..." is in the history). Never fires on the first check, nor
  // twice for one start minute. Afterwards current_time() shows the time read.
  bool check_clock(Agent& agent);

  const std::string& current_time() const { return current_time_; }
  int last_check_minute() const { return last_check_minute_; }

 private:
  Clock clock_;
  int last_check_minute_ = -1;  // minute of the day at the previous check
  std::string current_time_;
};

// The timer's hour and minute fields when they lose the focus: the number typed (or `value`
// if the text holds none), brought into low..high.
int32_t take_timer_field(std::string_view text, int32_t value, int32_t low, int32_t high);
inline constexpr int32_t kTimerHourLow = 1, kTimerHourHigh = 12;
inline constexpr int32_t kTimerMinuteLow = 0, kTimerMinuteHigh = 59;

// What the fields show: the hour as "%d", the minute as "%02d".
std::string timer_hour_text(int32_t hour);
std::string timer_minute_text(int32_t minute);
