// Line-by-line reading of a restaurant list: text mode (CR LF is one line end, 0x1A ends
// the file), fixed line buffers that read a longer line as several, and line numbers that
// count every piece so read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace dinpress {

// Buffer sizes: room for 198 characters (names, keyword lines, labels) and for 1998
// characters (note lines, label block lines), line end included.
inline constexpr size_t kShortLine = 199;
inline constexpr size_t kLongLine = 1999;

// The text of a line as it is stored: its line end and every other trailing character
// below 0x20 removed; characters from 0x80 up stay.
std::string stored_text(std::string_view line);

class ListLines {
 public:
  explicit ListLines(const std::string& path) : reader_(path, /*ctrl_z_ends=*/true) {}

  bool is_open() const { return reader_.is_open(); }

  // Reads the next line, line end kept, as a buffer of `buffer_size` bytes holds it.
  // False at the end of the file.
  bool read(std::string& line, size_t buffer_size);

  // The number of the line read last, counted from 1.
  int line_number() const { return line_number_; }

 private:
  platform::TextReader reader_;
  int line_number_ = 0;
};

}  // namespace dinpress
