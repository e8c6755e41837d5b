// Reading a stored form's groups: which lines belong to which group. The value a group
// carries is read from its content lines as the keyword says (field_value, text_lines).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "form_syntax/definition.h"
#include "form_syntax/group_writer.h"

namespace form_syntax {

struct Group {
  Definition definition;
  Lines contents;  // the n - 1 content lines
  std::string caption;
};

// The groups of `lines`, the form's lines after its name line with their line ends removed.
// A group begins on every line left after the previous group; its own count says how many
// lines follow. A group that runs past the last line reads the missing lines as empty: the
// lines after a form (the next record's) are never taken.
std::vector<Group> read_groups(std::span<const std::string> lines);

// NUMBER, TEXT, FILE: of several content lines the last non-empty one is the value.
std::string field_value(const Group& group);
// TEXTAREA: the content lines without the empty ones.
Lines text_lines(const Group& group);

}  // namespace form_syntax
