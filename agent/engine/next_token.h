// Splitting a script line into words: a word ends at the next character whose code is 32 or
// less; a word that begins with a double quote runs to the next double quote (or the line's
// end) and keeps its blanks, without the quotes. A missing word reads as "".
#pragma once

#include <string>
#include <string_view>

class TokenSplitter {
 public:
  explicit TokenSplitter(std::string_view line) : line_(line) {}
  // The next word, or "" at the end of the line.
  std::string next_token();

 private:
  std::string_view line_;
  size_t position_ = 0;
};
