// The date and time as the user's locale writes them (short date, default time form).
#pragma once

#include <ctime>
#include <string>

namespace platform {

// Takes the date and time formats from the environment (LC_TIME); called once at start-up.
void use_user_locale_for_time();

// The short date of `when` in the user's locale, at most `max_chars` characters.
std::string format_short_date(std::time_t when, size_t max_chars = 50);
// The time of day of `when` in the user's locale, at most `max_chars` characters.
std::string format_time_of_day(std::time_t when, size_t max_chars = 50);

}  // namespace platform
