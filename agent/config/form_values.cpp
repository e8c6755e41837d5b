// Setting a form's values by name, with the limits of the dialog's controls.
#include "agent/config/form_values.h"

#include <algorithm>
#include <vector>

using form_syntax::Keyword;
using form_syntax::kMaxLineLength;

namespace {

std::string quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// Returns true for an empty text, so a NUMBER field can be set to "".
bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The most characters a one-line value takes: the group's stored limit, and never more than
// a line holds.
size_t line_limit(const FormGroup& group) {
  const int stored = group.definition.max_length();
  // A stored limit of 0 or below means the group has no limit of its own, so only kMaxLineLength
  // applies.
  return stored > 0 ? std::min<size_t>(stored, kMaxLineLength) : kMaxLineLength;
}

bool check_line(std::string_view field, std::string_view value, size_t limit, std::string& error) {
  // Line breaks are checked before length, so "a\nb" reports the single-line error whichever limit
  // it also breaks.
  if (value.find_first_of("\r\n") != std::string_view::npos) {
    error = quoted(field) + " takes a single line";
    return false;
  }
  if (value.size() > limit) {
    error = quoted(field) + " takes at most " + std::to_string(limit) + " characters";
    return false;
  }
  return true;
}

// The lines of a TEXTAREA value: split at line feeds, a CR before one dropped.
std::vector<std::string> split_lines(std::string_view value) {
  std::vector<std::string> lines;
  if (value.empty()) return lines;
  size_t start = 0;
  while (true) {
    size_t end = value.find('\n', start);
    std::string_view line = value.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

bool set_text_area(FormGroup& group, std::string_view value, std::string& error) {
  const int stored = group.definition.max_length();
  // The stored limit applies to the whole value, line breaks included; each line is then held to
  // kMaxLineLength. `texts` is replaced only after every check passes, so a refusal leaves the
  // group as it was.
  if (stored > 0 && value.size() > static_cast<size_t>(stored)) {
    error = quoted(group.caption) + " takes at most " + std::to_string(stored) + " characters";
    return false;
  }
  std::vector<std::string> lines = split_lines(value);
  for (const std::string& line : lines) {
    if (!check_line(group.caption, line, kMaxLineLength, error)) return false;
  }
  group.texts = std::move(lines);
  return true;
}

bool set_choice(FormGroup& group, std::string_view value, std::string& error) {
  // An option text is matched first, so an option whose text is all digits wins over reading the
  // value as an index.
  auto found = std::find(group.texts.begin(), group.texts.end(), value);
  if (found != group.texts.end()) {
    group.selected = static_cast<int>(found - group.texts.begin());
    return true;
  }
  // Keeping to fewer than 10 digits keeps stoi within int. "1" selects the second option, and "2"
  // with two options is refused.
  if (!value.empty() && value.size() < 10 && all_digits(value)) {
    const int index = std::stoi(std::string(value));
    if (index < static_cast<int>(group.texts.size())) {
      group.selected = index;
      return true;
    }
  }
  error = quoted(group.caption) + " has no option " + quoted(value);
  return false;
}

bool set_group(FormGroup& group, std::string_view value, std::string& error) {
  // A group without controls, such as the SLIDER in the tests, refuses every value.
  if (!group.has_controls()) {
    error = quoted(group.caption) + " has no value to set";
    return false;
  }
  switch (group.keyword()) {
    case Keyword::kNumber:
      if (!all_digits(value)) {
        error = quoted(group.caption) + " takes digits only";
        return false;
      }
      // NUMBER passes the digit check, then gets the same single-line and length checks as TEXT
      // and FILE.
      [[fallthrough]];
    case Keyword::kText:
    case Keyword::kFile:
      if (!check_line(group.caption, value, line_limit(group), error)) return false;
      group.value = value;
      return true;
    case Keyword::kTextArea:
      return set_text_area(group, value, error);
    case Keyword::kRadio:
    case Keyword::kDropDown:
    case Keyword::kListBox:
      return set_choice(group, value, error);
    case Keyword::kCheckBox:
      // A check box group can't be set as a whole. The error names its first option text as the
      // example to use.
      error = quoted(group.caption) + " holds check boxes: name one by its text, such as " +
              quoted(group.texts.front() + "=on");
      return false;
    default:
      return false;  // UPDATE fields are named by their labels; other groups have controls
  }
}

bool set_check_box(FormGroup& group, size_t box, std::string_view value, std::string& error) {
  // Changes only `checked[box]`; the caller found `box` as an index into `texts`.
  if (value == "on" || value == "1") {
    group.checked[box] = true;
  } else if (value == "off" || value == "0") {
    group.checked[box] = false;
  } else {
    error = quoted(group.texts[box]) + " takes on, off, 1 or 0";
    return false;
  }
  return true;
}

}  // namespace

std::string_view update_field_label(size_t field) {
  static constexpr std::string_view kLabels[] = {"Plug-in File", "Update Source Location"};
  // Fields from index 2 on get an empty label.
  return field < std::size(kLabels) ? kLabels[field] : std::string_view();
}

bool set_form_value(TaskForm& form, std::string_view field, std::string_view value,
                    std::string& error) {
  for (FormGroup& group : form.groups) {
    // UPDATE groups are matched only by their field labels, never by caption. Groups are tried in
    // form order, and the first match wins.
    if (group.keyword() == Keyword::kUpdate) {
      for (size_t i = 0; i < group.texts.size(); ++i) {
        // The empty-field check keeps "" from matching the empty label of fields 2 and beyond.
        if (update_field_label(i) != field || field.empty()) continue;
        if (!check_line(field, value, kMaxLineLength, error)) return false;
        group.texts[i] = value;
        return true;
      }
    } else if (group.caption == field) {
      return set_group(group, value, error);
    }
  }
  // Check box option texts are searched only when no caption or UPDATE label matched. So a caption
  // with the same text as an option wins.
  for (FormGroup& group : form.groups) {
    if (group.keyword() != Keyword::kCheckBox) continue;
    auto found = std::find(group.texts.begin(), group.texts.end(), field);
    if (found != group.texts.end())
      return set_check_box(group, static_cast<size_t>(found - group.texts.begin()), value, error);
  }
  error = "no field named " + quoted(field);
  return false;
}
