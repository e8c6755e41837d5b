// Case-insensitive comparisons of ASCII letters; bytes from 0x80 up compare as they are.
#pragma once

#include <cstddef>
#include <string_view>

namespace dinpress {

// Only 'A' to 'Z' are shifted; every other byte, those from 0x80 up included, comes back
// unchanged.
inline char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Sizes must match first, so "Thai" never equals "Thailand" here; the prefix and suffix checks
// below cut the text to the other string's length before calling this.
inline bool ascii_iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

inline bool ascii_istarts_with(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && ascii_iequals(text.substr(0, prefix.size()), prefix);
}

// The size check comes first, so text.size() - suffix.size() can't wrap below zero.
inline bool ascii_iends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         ascii_iequals(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace dinpress
