// Default labels and keyword matching.
#include "tools/dinpress/labels.h"

#include "platform/ascii.h"

namespace dinpress {
namespace {

// The keyword form of a label character: a space in a label is written '_' in a keyword.
char keyword_char(char c) {
  return platform::ascii_lower(c == ' ' ? '_' : c);
}

bool occurs_at(std::string_view line, size_t at, std::string_view label) {
  for (size_t i = 0; i < label.size(); ++i) {
    if (platform::ascii_lower(line[at + i]) != keyword_char(label[i])) return false;
  }
  return true;
}

// Tries every position from the line's end back to its start; one hit is enough.
bool occurs_in(std::string_view line, std::string_view label) {
  if (label.empty() || label.size() > line.size()) return false;
  for (size_t at = line.size() - label.size() + 1; at-- > 0;) {
    if (occurs_at(line, at, label)) return true;
  }
  return false;
}

}  // namespace

const Labels& default_labels() {
  static const Labels labels = {
      {"American", "Chinese", "Fastfood", "French", "Indian", "Italian", "Japanese", "Meditrrn",
       "Mexican", "Sandwich", "Thai", "Other"},
      {"Fast", "Cheap", "Nice", "Outs", "Card"},
  };
  return labels;
}

uint16_t keyword_mask(std::string_view line, std::span<const std::string> labels) {
  uint16_t mask = 0;
  for (size_t bit = 0; bit < labels.size() && bit < 16; ++bit) {
    if (occurs_in(line, labels[bit])) mask |= static_cast<uint16_t>(1u << bit);
  }
  return mask;
}

}  // namespace dinpress
