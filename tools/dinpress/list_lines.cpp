// Restaurant list line reading.
#include "tools/dinpress/list_lines.h"

namespace dinpress {

std::string stored_text(std::string_view line) {
  while (!line.empty() && static_cast<unsigned char>(line.back()) < 0x20) line.remove_suffix(1);
  return std::string(line);
}

bool ListLines::read(std::string& line, size_t buffer_size) {
  if (!reader_.read_piece(line, buffer_size)) return false;
  // Every piece counts, so a 250-character name read in two pieces takes two line numbers.
  ++line_number_;
  return true;
}

}  // namespace dinpress
