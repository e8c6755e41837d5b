// Reading a plug-in's settings from params.in, the task's stored form: a text value stands
// on the line just before its caption; the states of a check-box, radio or drop-down group
// on the definition line just before its first option text; a text area's lines follow its
// TEXTAREA definition line.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plugins/runtime/work_files.h"

namespace plugin {

// A text value found by its caption. `capacity` is the size of the setting's buffer in
// bytes: the value keeps at most capacity - 1 characters.
struct TextLabel {
  std::string_view caption;
  std::string* value;
  size_t capacity;
};

// A group's states or selection, found by its first option text. The integers after the
// definition line's keyword and count fill `values` in order; with `on_off` each is stored
// as 0 or 1. Numbers the line lacks leave their values as they were.
struct GroupLabel {
  std::string_view first_option;
  std::span<int> values;
  bool on_off;
};

// The content lines of a text area (the first `max_lines` of them are kept).
struct TextAreaLines {
  std::vector<std::string>* lines;
  size_t max_lines;
};

struct ParamLabels {
  std::span<const TextLabel> texts;
  std::span<const GroupLabel> groups;
  const TextAreaLines* text_area = nullptr;
};

// params.in is read through a 200-byte line buffer: a longer line reads as several.
inline constexpr size_t kParamsLineBuffer = 200;

// Reads `file` into the settings the labels point at. A missing file leaves them untouched.
void read_params(const ParamLabels& labels, std::string_view file = kParamsFile);

}  // namespace plugin
