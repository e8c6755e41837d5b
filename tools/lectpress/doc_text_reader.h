// The input text as a Doc database stores it: read in text mode (CR LF becomes LF, a byte
// 0x1A ends the text) with every NUL byte left out.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/text_file.h"

namespace lectpress {

class DocTextReader {
 public:
  // A folder, or a file that can't be opened, leaves the reader closed.
  explicit DocTextReader(std::string_view path);

  bool is_open() const { return reader_.is_open(); }

  // Counts the text bytes from the current position to the end, stopping early once the
  // count exceeds `limit`.
  uint64_t count(uint64_t limit);

  // Goes back to the start of the text; false if the file can't be repositioned.
  [[nodiscard]] bool rewind() { return reader_.seek(0); }

  // Fills `piece` with the next text bytes; fewer only at the end of the text. Returns
  // the number of bytes read.
  size_t read(std::span<uint8_t> piece);

 private:
  platform::TextReader reader_;
};

}  // namespace lectpress
