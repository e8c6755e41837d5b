// The text of a registry export file, read into keys and values and written back. Lines this
// reader doesn't understand (comments, deletions) are kept where they were, so that rewriting
// a file loses nothing of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RegistryEntry {
  // A value: `name` ("" is the key's default value, written "@"), `type` and `data`.
  // Otherwise a line kept as it was read, in `kept_line`.
  bool is_value = true;
  std::string name;
  uint32_t type = 0;
  std::string data;
  std::string kept_line;
};

struct RegistryKey {
  std::string path;  // the full key path as written between the brackets
  std::vector<RegistryEntry> entries;

  // The value with this name (letter case ignored), or nullptr.
  RegistryEntry* find_value(std::string_view name);
};

struct RegistryFile {
  std::vector<RegistryKey> keys;

  // The key with exactly this path (letter case ignored), or nullptr.
  RegistryKey* find_key(std::string_view path);
  // True if the key or a key below it is in the file.
  bool has_key(std::string_view path) const;
  // The key with this path, added at the end if it isn't there.
  RegistryKey& make_key(std::string_view path);
};

// The file's first line.
inline constexpr std::string_view kRegistryHeader = "Windows Registry Editor Version 5.00";

// Reads the text of a registry file; nothing if it isn't one.
[[nodiscard]] std::optional<RegistryFile> parse_registry_file(std::string_view text);

// Writes the file's text: the header, then every key with its entries, an empty line after
// each. Long binary data continues on the next line behind ",\", as exports write it.
std::string format_registry_file(const RegistryFile& file);

// ASCII letter case ignored, as the registry compares names.
bool same_registry_name(std::string_view a, std::string_view b);

}  // namespace platform
