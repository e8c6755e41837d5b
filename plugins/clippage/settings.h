// The page clipper's settings record, with its built-in defaults, and its reading from
// params.in.
#pragma once

#include <string>
#include <vector>

namespace clippage {

// The states of the form's check-box group, in the form's order.
enum Option {
  kAddDate,
  kAddTime,
  kIncludeUrl,
  kIncludeTitle,
  kIncludeStartTag,
  kIncludeEndTag,
  kConvertHtml,
  kOptionCount,
};

enum Format { kLectiva = 0, kGenericDoc = 1 };

// Buffer sizes of the settings: a value keeps one character less.
inline constexpr size_t kNameBuffer = 200;
inline constexpr size_t kMarkerBuffer = 40;
inline constexpr size_t kMaxPages = 50;
// The drop-downs offer five occurrences, indexes 0 to 4.
inline constexpr int kLastOccurrence = 4;

struct Settings {
  std::string name = "Clipped Page";
  std::vector<std::string> pages;  // the page list, empty lines included
  std::string start_marker;
  int start_occurrence = 0;  // 0 = First ... kLastOccurrence = Fifth
  std::string end_marker;
  int end_occurrence = 0;  // 0 = Next ... kLastOccurrence = Fifth Next
  int options[kOptionCount] = {0, 0, 1, 1, 0, 0, 1};
  int format = kLectiva;

  bool on(Option option) const { return options[option] != 0; }
  bool generic_doc() const { return format == kGenericDoc; }
};

void read_settings(Settings& settings);

}  // namespace clippage
