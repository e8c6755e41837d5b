// Splitting a form's lines into groups.
#include "form_syntax/group_reader.h"

namespace form_syntax {

std::vector<Group> read_groups(std::span<const std::string> lines) {
  std::vector<Group> groups;
  size_t at = 0;
  // Past the last line this yields an empty string, so a group that counts beyond the end gets
  // empty content lines and an empty caption.
  auto next = [&]() { return at < lines.size() ? lines[at++] : (++at, std::string()); };
  while (at < lines.size()) {
    Group group;
    group.definition = parse_definition(next());
    // A count of 0 or 1 gives no content lines, and the next line is taken as the caption.
    for (int i = 0; i < group.definition.content_lines(); ++i) group.contents.push_back(next());
    group.caption = next();
    groups.push_back(std::move(group));
  }
  return groups;
}

std::string field_value(const Group& group) {
  std::string value;
  for (const std::string& line : group.contents) {
    // The last non-empty line wins: {"12", "34", ""} gives "34"; all empty gives "".
    if (!line.empty()) value = line;
  }
  return value;
}

Lines text_lines(const Group& group) {
  Lines kept;
  for (const std::string& line : group.contents) {
    if (!line.empty()) kept.push_back(line);
  }
  return kept;
}

}  // namespace form_syntax
