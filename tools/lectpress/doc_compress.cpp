// The Doc piece compressor. Instead of scanning the whole window for every candidate, it
// keeps the positions of each 3-byte prefix in a chain and looks only at the earlier
// positions that start with the same three bytes, oldest first; the longest match and,
// among equals, the oldest position are exactly what a full left-to-right scan that grows
// the candidate one byte at a time would find.
#include "tools/lectpress/doc_compress.h"

#include <bit>
#include <cassert>
#include <cstring>

namespace lectpress {
namespace {

constexpr size_t kWindow = 2047;  // farthest distance a back-reference can reach
constexpr size_t kMinMatch = 3;   // shorter runs are written as literals
constexpr size_t kMaxMatch = 10;  // longest run a back-reference can copy
constexpr uint8_t kMaxEscapeRun = 8;

uint64_t load64(const uint8_t* at) {
  uint64_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

uint16_t load16(const uint8_t* at) {
  uint16_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// Number of equal leading bytes of two words loaded from memory, given their XOR (not 0).
size_t equal_leading_bytes(uint64_t difference) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<size_t>(std::countr_zero(difference)) / 8;
  } else {
    return static_cast<size_t>(std::countl_zero(difference)) / 8;
  }
}

size_t equal_leading_bytes(uint16_t difference) {
  return equal_leading_bytes(std::endian::native == std::endian::little
                                 ? static_cast<uint64_t>(difference)
                                 : static_cast<uint64_t>(difference) << 48);
}

template <int kBits>
uint32_t hash3(const uint8_t* at) {
  uint32_t key;  // the three bytes and whichever byte follows, which is shifted out
  std::memcpy(&key, at, sizeof key);
  key = std::endian::native == std::endian::little ? key << 8 : key >> 8;
  return (key * 0x9E3779B1u) >> (32 - kBits);
}

bool needs_escape(uint8_t c) {
  return c >= 0x80 || (c >= 0x01 && c <= 0x08);
}

// Writes the record bytes, merging escaped bytes that follow each other into runs.
class Output {
 public:
  explicit Output(uint8_t* out) : out_(out) {}

  void byte(uint8_t c) {
    out_[size_++] = c;
    run_ = kNoRun;
  }
  void pair(uint8_t first, uint8_t second) {
    out_[size_] = first;
    out_[size_ + 1] = second;
    size_ += 2;
    run_ = kNoRun;
  }
  void escaped(uint8_t c) {
    if (run_ != kNoRun && out_[run_] < kMaxEscapeRun) {
      ++out_[run_];
      out_[size_++] = c;
      return;
    }
    run_ = size_;
    out_[size_++] = 1;
    out_[size_++] = c;
  }
  size_t size() const { return size_; }

 private:
  static constexpr size_t kNoRun = ~size_t{0};
  uint8_t* out_;
  size_t size_ = 0;
  size_t run_ = kNoRun;  // where the count of the open escape run is, if the last write was one
};

// The chain table of a fresh piece: each bucket's last position is its own head slot.
constexpr auto kEmptyBuckets = [] {
  std::array<uint16_t, size_t{1} << DocCompressor::kHashBits> slots{};
  for (size_t h = 0; h < slots.size(); ++h) slots[h] = static_cast<uint16_t>(kPieceSize + h);
  return slots;
}();

}  // namespace

// The longest earlier occurrence of the bytes at `position`, at most `longest` bytes long,
// within the window; the oldest one among equally long ones. Returns its length (0 when
// there is none of at least 3 bytes) and its distance.
[[gnu::always_inline]] inline DocCompressor::Match DocCompressor::find_match(size_t position,
                                                                             size_t longest) {
  const uint8_t* text = text_.data();
  const size_t head = kPieceSize + hash3<kHashBits>(text + position);
  const size_t window_start = position > kWindow ? position - kWindow : 0;
  // `position` itself is in its bucket, after every earlier member, so these walks end.
  size_t candidate = next_[head];
  if (candidate < window_start) {
    do candidate = next_[candidate];
    while (candidate < window_start);
    next_[head] = static_cast<uint16_t>(candidate);
  }

  const uint64_t word = load64(text + position);
  size_t best = 0;
  size_t best_at = 0;
  for (; candidate < position; candidate = next_[candidate]) {
    size_t length;
    if (uint64_t difference = load64(text + candidate) ^ word; difference != 0) {
      length = equal_leading_bytes(difference);
    } else if (uint16_t tail = load16(text + candidate + 8) ^ load16(text + position + 8);
               tail != 0) {
      length = 8 + equal_leading_bytes(tail);
    } else {
      length = kMaxMatch;
    }
    if (length > longest) length = longest;
    // Selected without a branch: whether a member is longer is hard to predict.
    bool longer = length > best;
    best_at = longer ? candidate : best_at;
    best = longer ? length : best;
    if (best == longest) break;
  }
  if (best < kMinMatch) return {0, 0};
  return {best, position - best_at};
}

size_t DocCompressor::compress(std::span<const uint8_t> piece, std::span<uint8_t> out) {
  const size_t size = piece.size();
  assert(size <= kPieceSize);
  assert(out.size() >= max_compressed_size(size));
  if (size == 0) return 0;
  std::memcpy(text_.data(), piece.data(), size);
  std::memset(text_.data() + size, 0, kPadding);

  // Chain every position that has three bytes after it.
  last_ = kEmptyBuckets;
  const uint8_t* text = text_.data();
  const size_t chained = size >= kMinMatch ? size - (kMinMatch - 1) : 0;
  for (size_t x = 0; x < chained; ++x) {
    uint32_t h = hash3<kHashBits>(text + x);
    uint16_t previous = last_[h];  // a head slot, beyond every position, while empty
    next_[previous] = static_cast<uint16_t>(x);
    last_[h] = static_cast<uint16_t>(x);
    previous_[x] = previous;
  }

  Output output(out.data());
  bool space_pending = false;
  size_t position = 0;
  while (position < size) {
    // A back-reference never covers the piece's last byte.
    size_t longest = size - 1 - position;
    if (longest > kMaxMatch) longest = kMaxMatch;
    // Without an earlier member of its bucket inside the window, the byte is a literal.
    Match match{0, 0};
    if (longest >= kMinMatch && position - previous_[position] <= kWindow) {
      match = find_match(position, longest);
    }
    if (match.length != 0) {
      if (space_pending) {
        output.byte(' ');
        space_pending = false;
      }
      size_t code = match.distance << 3 | (match.length - kMinMatch);
      output.pair(static_cast<uint8_t>(0x80 | code >> 8), static_cast<uint8_t>(code));
      position += match.length;
      continue;
    }
    uint8_t c = text_[position++];
    if (space_pending) {
      space_pending = false;
      if (c >= 0x40 && c <= 0x7F) {
        output.byte(static_cast<uint8_t>(c ^ 0x80));
        continue;
      }
      output.byte(' ');  // a space after a held space is written at once
    } else if (c == ' ') {
      space_pending = true;
      continue;
    }
    if (needs_escape(c)) {
      output.escaped(c);
    } else {
      output.byte(c);
    }
  }
  if (space_pending) output.byte(' ');
  return output.size();
}

}  // namespace lectpress
