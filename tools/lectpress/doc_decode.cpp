// Doc record decoder, code by code.
#include "tools/lectpress/doc_decode.h"

namespace lectpress {

// 0x01..0x08 is a count of bytes taken as they are. 0xC0 and above is a space plus c^0x80, so E2
// gives " b". 0x80..0xBF opens a two-byte back-reference with an 11-bit distance and length 3 to
// 10. Any other byte, 0x00 included, is itself.
std::optional<std::vector<uint8_t>> doc_decode(std::span<const uint8_t> record) {
  std::vector<uint8_t> out;
  size_t k = 0;
  while (k < record.size()) {
    uint8_t c = record[k++];
    if (c >= 0x01 && c <= 0x08) {
      if (record.size() - k < c) return std::nullopt;
      out.insert(out.end(), record.begin() + k, record.begin() + k + c);
      k += c;
    } else if (c >= 0xC0) {
      out.push_back(0x20);
      out.push_back(static_cast<uint8_t>(c ^ 0x80));
    } else if (c >= 0x80) {
      if (k == record.size()) return std::nullopt;
      unsigned v = static_cast<unsigned>(c) << 8 | record[k++];
      size_t distance = (v >> 3) & 0x7FF;
      size_t length = (v & 7) + 3;
      if (distance == 0 || distance > out.size()) return std::nullopt;
      // Copying one byte at a time lets a distance shorter than the length repeat bytes just
      // written. Distance 1 and length 10 give ten copies of the last byte.
      for (size_t n = 0; n < length; ++n) out.push_back(out[out.size() - distance]);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace lectpress
