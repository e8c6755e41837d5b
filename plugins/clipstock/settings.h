// The settings record the quote and auction clippers share, with the built-in defaults of
// each site, and its reading from params.in.
#pragma once

#include <string>
#include <string_view>

#include "plugins/clipstock/site.h"

namespace clipstock {

inline constexpr std::string_view kNameCaption = "Palm File Name";
inline constexpr std::string_view kFirstOption = "Add Date to Name";
inline constexpr std::string_view kFormatOption = "Lectiva";

enum Format { kLectiva = 0, kGenericDoc = 1, kFolio = 2 };

// Buffer sizes of the settings: a value keeps one character less.
inline constexpr size_t kNameBuffer = 200;
inline constexpr size_t kQueryBuffer = 200;

struct Settings {
  explicit Settings(const Site& site) : name(site.default_name) {}

  std::string name;
  std::string query;              // ticker symbols or search text
  int add_date_time[2] = {0, 0};  // "Add Date to Name", "Add Time to Name"
  int format = kLectiva;
};

void read_settings(const Site& site, Settings& settings);

}  // namespace clipstock
