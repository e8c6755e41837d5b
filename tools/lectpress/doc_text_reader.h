// The input text as a Doc database stores it: read in text mode (CR LF becomes LF, a byte
// 0x1A ends the text) with every NUL byte left out. The file is read in large blocks and
// the rules are applied to a block at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/file_handle.h"

namespace lectpress {

class DocTextReader {
 public:
  // A folder, or a file that can't be opened, leaves the reader closed.
  explicit DocTextReader(std::string_view path);

  bool is_open() const { return file_ != nullptr; }

  // The file's size in bytes: the text is never longer.
  uint64_t file_size() const;

  // Counts the text bytes from the current position to the end, stopping early once the
  // count exceeds `limit`.
  uint64_t count(uint64_t limit);

  // Goes back to the start of the text; false if the file can't be repositioned.
  [[nodiscard]] bool rewind();

  // Fills `piece` with the next text bytes; fewer only at the end of the text. Returns
  // the number of bytes read.
  size_t read(std::span<uint8_t> piece);

  // The size of the blocks read from the file.
  static constexpr size_t kBlockSize = 1 << 16;

 private:
  // Moves the unread bytes to the block's start and reads more after them; false when
  // nothing more came.
  bool refill();

  platform::FileHandle file_;
  std::unique_ptr<uint8_t[]> block_;
  size_t next_ = 0;  // the first unread byte in block_
  size_t end_ = 0;   // the end of the bytes read into block_
  bool at_eof_ = false;
  bool ended_ = false;  // 0x1A seen
};

}  // namespace lectpress
