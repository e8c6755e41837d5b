// Compression of one piece of Doc text (at most 4096 bytes) into the record format every
// Doc reader decodes: literals, two-byte back-references into the same piece, one-byte
// "space + letter" codes and counted runs of escaped bytes.
//
// Among the many valid encodings of a piece, the one produced here is fixed: at every
// position the longest earlier occurrence (3 to 10 bytes, at most 2047 bytes back) is
// taken, the farthest one when several are equally long; the last byte of a piece is
// always a literal; a space is joined to the next byte only when neither starts a
// back-reference and the next byte lies in 0x40..0x7F; escaped bytes are merged into runs
// of up to 8. The same piece always gives the same bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace lectpress {

inline constexpr size_t kPieceSize = 4096;

// Escaped bytes alternating with other bytes cost three bytes for every two, which is the
// most any piece can grow.
constexpr size_t max_compressed_size(size_t piece_size) {
  return (3 * piece_size + 1) / 2;
}
inline constexpr size_t kMaxCompressedSize = max_compressed_size(kPieceSize);

// Holds the search tables between calls so that nothing is allocated per piece; the
// result depends on the piece alone. About 37 KB: keep one per program, not on a small
// stack.
class DocCompressor {
 public:
  // Compresses `piece` (at most kPieceSize bytes) into `out`, which must hold at least
  // max_compressed_size(piece.size()) bytes. Returns the number of bytes written.
  size_t compress(std::span<const uint8_t> piece, std::span<uint8_t> out);

  static constexpr int kHashBits = 12;

 private:
  static constexpr size_t kBuckets = size_t{1} << kHashBits;
  static constexpr size_t kPadding = 16;  // room for 8-byte loads past the piece's end

  struct Match {
    size_t length;  // 0: no earlier occurrence of at least 3 bytes
    size_t distance;
  };
  Match find_match(size_t position, size_t longest);

  // The piece, copied so that word-sized loads near its end stay inside the buffer.
  std::array<uint8_t, kPieceSize + kPadding> text_{};
  // Positions with the same 3-byte hash form a chain in increasing order: next_[x] is the
  // next such position after x. next_[kPieceSize + h] is the first position of bucket h
  // that is still inside the window, moved up as the window slides.
  std::array<uint16_t, kPieceSize + kBuckets> next_{};
  // The last position of each bucket so far, or the bucket's head slot while it is empty.
  std::array<uint16_t, kBuckets> last_{};
  // The previous member of each position's bucket, or the bucket's head slot: when it
  // lies outside the window, the position can only be a literal.
  std::array<uint16_t, kPieceSize> previous_{};
};

}  // namespace lectpress
