// The params.in reader: every line is compared with every label, and the previous line
// supplies the value.
#include "plugins/runtime/read_params.h"

#include <algorithm>
#include <charconv>

#include "platform/text_file.h"

namespace plugin {
namespace {

bool is_field_blank(char c) {
  return c == ' ' || c == '\t';
}

// The blank-separated fields of a definition line.
std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_field_blank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !is_field_blank(line[i])) ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

bool parse_int(std::string_view field, int& value) {
  auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return error == std::errc() && end == field.data() + field.size();
}

// Keyword, count, then the states in order; reading stops at the first field that is not
// a number.
void read_group(std::string_view definition, const GroupLabel& group) {
  std::vector<std::string_view> fields = fields_of(definition);
  for (size_t i = 0; i < group.values.size() && i + 2 < fields.size(); ++i) {
    int value;
    if (!parse_int(fields[i + 2], value)) break;
    group.values[i] = group.on_off ? (value != 0 ? 1 : 0) : value;
  }
}

void read_text(std::string_view value, const TextLabel& label) {
  size_t keep = label.capacity > 0 ? label.capacity - 1 : 0;
  label.value->assign(value.substr(0, keep));
}

// The count n of a TEXTAREA definition line: its n - 1 content lines follow. A stored count
// below 0 means no lines, as 0 and 1 do.
int text_area_count(std::string_view definition) {
  std::vector<std::string_view> fields = fields_of(definition);
  int count = 0;
  if (fields.size() < 2 || !parse_int(fields[1], count)) return 0;
  return std::max(count, 0);
}

}  // namespace

void read_params(const ParamLabels& labels, std::string_view file) {
  platform::TextReader reader(file);
  if (!reader.is_open()) return;
  std::string previous;
  std::string line;
  while (reader.read_line(line, kParamsLineBuffer)) {
    for (const TextLabel& label : labels.texts)
      if (line == label.caption) read_text(previous, label);
    for (const GroupLabel& group : labels.groups)
      if (line == group.first_option) read_group(previous, group);
    if (labels.text_area != nullptr && line.starts_with("TEXTAREA")) {
      std::vector<std::string>& lines = *labels.text_area->lines;
      lines.clear();
      std::string content;
      for (int i = text_area_count(line) - 1; i > 0 && reader.read_line(content, kParamsLineBuffer);
           --i) {
        if (lines.size() < labels.text_area->max_lines) lines.push_back(content);
      }
    }
    previous = line;
  }
}

}  // namespace plugin
