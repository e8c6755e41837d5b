// The step-by-step compression procedure, kept deliberately close to its description.
#include "tools/lectpress/slow_doc_compress.h"

#include <cstring>

namespace lectpress {
namespace {

// Pass 1's literal rule; `space_pending` carries a held-back space between calls.
void write_literal(uint8_t c, bool& space_pending, std::vector<uint8_t>& out) {
  // A held space before a byte from 0x40 to 0x7F becomes the single byte c + 0x80; otherwise the
  // space is written alone and c follows the normal rule.
  if (space_pending) {
    space_pending = false;
    if (c >= 0x40 && c <= 0x7F) {
      out.push_back(static_cast<uint8_t>(c + 0x80));
      return;
    }
    out.push_back(0x20);
  } else if (c == 0x20) {
    space_pending = true;
    return;
  }
  // Bytes of 0x80 and above and 0x01 to 0x08 each get a 0x01 marker; second_pass merges runs of
  // these.
  if (c >= 0x80 || (c >= 0x01 && c <= 0x08)) out.push_back(0x01);
  out.push_back(c);
}

std::vector<uint8_t> first_pass(const uint8_t* piece, size_t size) {
  std::vector<uint8_t> out;
  size_t p = 0;  // next byte to encode
  size_t i = 1;  // end of the candidate p..i-1
  size_t q = 0;  // where the search starts
  bool space_pending = false;
  while (p < size) {
    // Matches may start at most 2047 bytes back, the largest distance the 11 bits of d hold.
    if (p > 2047 && q < p - 2047) q = p - 2047;
    size_t s = q;
    while (s < p && std::memcmp(piece + s, piece + p, i - p) != 0) ++s;
    // The candidate grows one byte at a time while an earlier copy exists, up to 11 bytes.
    if (s < p && i < size && i - p <= 10) {
      q = s;
      ++i;
      continue;
    }
    if (i - p >= 4) {
      if (space_pending) {
        out.push_back(0x20);
        space_pending = false;
      }
      size_t d = p - q;
      size_t m = i - p - 1;
      // Distance and length share 14 bits: with d = 8 and m = 10, v = 8 * 8 + 7 = 71, written as
      // 0x80 0x47.
      size_t v = d * 8 + (m - 3);
      out.push_back(static_cast<uint8_t>(0x80 + (v >> 8)));
      out.push_back(static_cast<uint8_t>(v & 0xFF));
      p = i - 1;
    } else {
      write_literal(piece[p], space_pending, out);
      ++p;
    }
    // The next search scans the whole window again.
    q = 0;
    if (i < size) ++i;
  }
  if (space_pending) out.push_back(0x20);
  return out;
}

std::vector<uint8_t> second_pass(const std::vector<uint8_t>& items) {
  std::vector<uint8_t> out;
  size_t k = 0;
  while (k < items.size()) {
    uint8_t b = items[k];
    // A copy pair is passed through whole, so its second byte is never read as a marker.
    if (b >= 0x80 && b <= 0xBF) {
      out.push_back(b);
      out.push_back(items[k + 1]);
      k += 2;
    } else if (b == 0x01) {
      // Up to eight escaped bytes become one count byte and the bytes: 01 x 01 y 01 z gives 03 x y
      // z.
      std::vector<uint8_t> group{items[k + 1]};
      k += 2;
      while (k < items.size() && items[k] == 0x01 && group.size() < 8) {
        group.push_back(items[k + 1]);
        k += 2;
      }
      out.push_back(static_cast<uint8_t>(group.size()));
      out.insert(out.end(), group.begin(), group.end());
    } else {
      out.push_back(b);
      ++k;
    }
  }
  return out;
}

}  // namespace

std::vector<uint8_t> slow_doc_compress(std::span<const uint8_t> piece) {
  return second_pass(first_pass(piece.data(), piece.size()));
}

}  // namespace lectpress
