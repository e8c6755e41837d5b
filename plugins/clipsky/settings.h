// The weather clipper's settings record, with its built-in defaults, and its reading from
// params.in.
#pragma once

#include <string>

namespace clipsky {

enum Format { kLectiva = 0, kGenericDoc = 1 };

// The ZIP code's buffer: the value keeps one character less.
inline constexpr size_t kZipBuffer = 200;

struct Settings {
  std::string zip;
  int add_date_time[2] = {0, 0};  // "Add Date to Name", "Add Time to Name"
  int format = kLectiva;

  bool generic_doc() const { return format == kGenericDoc; }
};

void read_settings(Settings& settings);

}  // namespace clipsky
