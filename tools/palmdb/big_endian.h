// Big-endian numbers as the Palm database container stores them, whatever the machine's
// byte order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace palmdb {

inline void put_u8(std::string& out, uint8_t value) {
  out.push_back(static_cast<char>(value));
}

inline void put_u16(std::string& out, uint16_t value) {
  put_u8(out, static_cast<uint8_t>(value >> 8));
  put_u8(out, static_cast<uint8_t>(value));
}

inline void put_u24(std::string& out, uint32_t value) {
  put_u8(out, static_cast<uint8_t>(value >> 16));
  put_u16(out, static_cast<uint16_t>(value));
}

inline void put_u32(std::string& out, uint32_t value) {
  put_u16(out, static_cast<uint16_t>(value >> 16));
  put_u16(out, static_cast<uint16_t>(value));
}

// Readers take `bytes` long enough for the number at `at`.
inline uint8_t get_u8(std::string_view bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]);
}

inline uint16_t get_u16(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(get_u8(bytes, at) << 8 | get_u8(bytes, at + 1));
}

inline uint32_t get_u24(std::string_view bytes, size_t at) {
  return static_cast<uint32_t>(get_u8(bytes, at)) << 16 | get_u16(bytes, at + 1);
}

inline uint32_t get_u32(std::string_view bytes, size_t at) {
  return static_cast<uint32_t>(get_u16(bytes, at)) << 16 | get_u16(bytes, at + 2);
}

}  // namespace palmdb
