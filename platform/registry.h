// The per-user registry: named values under HKEY_CURRENT_USER, kept in one text file in the
// format of a registry export, at $PELLIVER_REGISTRY or else
// $XDG_CONFIG_HOME/pelliver/registry.reg (~/.config/pelliver/registry.reg). The agent keeps
// its settings there; Palm Desktop's values live in the same file.
//
// A path names a value by its full path below HKEY_CURRENT_USER: the keys and the value name
// joined by backslashes, "Software\Quorvex Software\Pelliver\v1.0\timer_on". Key and value
// names ignore letter case. Values keep their type and their exact size. Every change
// rewrites the whole file through a temporary file and a rename, with mode 0600.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Value types, numbered as the registry numbers them.
inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;

// Where the registry file is; empty if neither variable nor a home folder says.
std::string registry_file_path();

// Reads the value at `path` into `buffer`, which takes at most `size` bytes. A value larger
// than that is a failure; a smaller one fills only its own bytes. Returns 0, or -1 on any
// failure, leaving the buffer as it was.
[[nodiscard]] int read_setting(std::string_view path, void* buffer, size_t size);

// Sets the value at `path` to the `size` bytes at `data` with `type`, creating every key on
// the way. Returns 0 or -1. A registry file that can't be understood is never overwritten.
[[nodiscard]] int write_setting(std::string_view path, const void* data, size_t size,
                                uint32_t type);

// The same for C++ callers.

// A value as stored: its type and its bytes.
struct RegistryValue {
  uint32_t type = REG_BINARY;
  std::string data;
};
// Returns 0 and the value, or -1.
[[nodiscard]] int read_setting(std::string_view path, RegistryValue& value);
// Reads a text into a buffer of `capacity` bytes (as read_setting above) and gives the text
// up to its first zero byte. On failure `text` is left as it was.
[[nodiscard]] int read_setting(std::string_view path, std::string& text, size_t capacity);
// Reads into a 4-byte number (little-endian, as the registry stores numbers).
[[nodiscard]] int read_setting(std::string_view path, uint32_t& number);

// Writes `text` and a zero byte as REG_SZ.
[[nodiscard]] int write_setting_text(std::string_view path, std::string_view text);
// Writes a REG_DWORD.
[[nodiscard]] int write_setting_dword(std::string_view path, uint32_t number);
// Removes the value at `path`; 0 if it is gone afterwards.
[[nodiscard]] int delete_setting(std::string_view path);

}  // namespace platform
