// The script line splitter.
#include "agent/engine/next_token.h"

namespace {
bool is_separator(char c) {
  return static_cast<unsigned char>(c) <= 32;
}
}  // namespace

std::string TokenSplitter::next_token() {
  while (position_ < line_.size() && is_separator(line_[position_])) ++position_;
  if (position_ >= line_.size()) return "";
  size_t start = position_;
  size_t end;
  if (line_[start] == '"') {
    ++start;
    end = line_.find('"', start);
    if (end == std::string_view::npos) end = line_.size();
  } else {
    end = start;
    while (end < line_.size() && !is_separator(line_[end])) ++end;
  }
  // The separator (or closing quote) after the word is consumed with it.
  position_ = end < line_.size() ? end + 1 : end;
  return std::string(line_.substr(start, end - start));
}
