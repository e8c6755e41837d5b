// Database names handed to the Doc builder: optionally the date and time appended, then cut
// to the Palm limit of 31 characters.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

namespace plugin {

inline constexpr size_t kDatabaseNameMax = 31;

// Appends a blank and the short date (with `add_date`), then a blank and the time of day
// (with `add_time`), both as the user's locale writes them, and cuts `name` to 31
// characters, also when neither is added.
void add_date_time_suffix(std::string& name, bool add_date, bool add_time,
                          std::time_t now = std::time(nullptr));

}  // namespace plugin
