// Reading and writing the text of a registry export file.
#include "platform/registry_file.h"

#include <cstdio>

#include "platform/ascii.h"

namespace platform {

namespace {

std::string_view trim_left(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

std::string_view trim_right(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = ascii_lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Parses up to `max_digits` hex digits filling the whole of `text`.
bool parse_hex_number(std::string_view text, size_t max_digits, uint32_t& number) {
  text = trim_right(trim_left(text));
  if (text.empty() || text.size() > max_digits) return false;
  number = 0;
  for (char c : text) {
    int digit = hex_digit(c);
    if (digit < 0) return false;
    number = number * 16 + static_cast<uint32_t>(digit);
  }
  return true;
}

// "aa,bb,cc" (blanks allowed around the bytes, nothing at all for no bytes).
bool parse_hex_bytes(std::string_view text, std::string& bytes) {
  bytes.clear();
  if (trim_left(text).empty()) return true;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    std::string_view piece = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    uint32_t byte = 0;
    if (!parse_hex_number(piece, 2, byte)) return false;
    bytes.push_back(static_cast<char>(byte));
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

// A quoted text with \\ and \" escapes, starting at text[0] == '"'. Returns the position
// after the closing quote, or npos.
size_t parse_quoted(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') return i + 1;
    if (c == '\\' && i + 1 < text.size()) c = text[++i];
    out.push_back(c);
  }
  return std::string_view::npos;
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// Reads one value line (continuations already joined) into `entry`.
bool parse_value_line(std::string_view line, RegistryEntry& entry) {
  size_t after_name;
  if (line[0] == '@') {
    entry.name.clear();
    after_name = 1;
  } else {
    after_name = parse_quoted(line, entry.name);
    if (after_name == std::string_view::npos) return false;
  }
  std::string_view rest = trim_left(line.substr(after_name));
  if (rest.empty() || rest[0] != '=') return false;
  rest = trim_right(trim_left(rest.substr(1)));

  if (!rest.empty() && rest[0] == '"') {
    std::string text;
    size_t end = parse_quoted(rest, text);
    if (end != rest.size()) return false;
    entry.type = 1;
    entry.data = text + '\0';
    return true;
  }
  if (rest.starts_with("dword:")) {
    uint32_t number = 0;
    if (!parse_hex_number(rest.substr(6), 8, number)) return false;
    entry.type = 4;
    entry.data.clear();
    for (int i = 0; i < 4; ++i) entry.data.push_back(static_cast<char>((number >> (8 * i)) & 0xFF));
    return true;
  }
  if (rest.starts_with("hex:")) {
    entry.type = 3;
    return parse_hex_bytes(rest.substr(4), entry.data);
  }
  if (rest.starts_with("hex(")) {
    size_t close = rest.find("):");
    if (close == std::string_view::npos) return false;
    if (!parse_hex_number(rest.substr(4, close - 4), 8, entry.type)) return false;
    return parse_hex_bytes(rest.substr(close + 2), entry.data);
  }
  return false;
}

// A REG_SZ that reads back unchanged from its quoted form.
bool fits_quoted_text(const RegistryEntry& entry) {
  if (entry.type != 1 || entry.data.empty() || entry.data.back() != '\0') return false;
  for (size_t i = 0; i + 1 < entry.data.size(); ++i) {
    char c = entry.data[i];
    if (c == '\0' || c == '\n' || c == '\r') return false;
  }
  return true;
}

void format_value(const RegistryEntry& entry, std::string& out) {
  std::string line = entry.name.empty() ? "@=" : quoted(entry.name) + "=";
  if (fits_quoted_text(entry)) {
    out += line + quoted(std::string_view(entry.data).substr(0, entry.data.size() - 1)) + "\n";
    return;
  }
  char buffer[32];
  if (entry.type == 4 && entry.data.size() == 4) {
    uint32_t number = 0;
    for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<unsigned char>(entry.data[i]);
    std::snprintf(buffer, sizeof buffer, "dword:%08x\n", number);
    out += line + buffer;
    return;
  }
  if (entry.type == 3) {
    line += "hex:";
  } else {
    std::snprintf(buffer, sizeof buffer, "hex(%x):", entry.type);
    line += buffer;
  }
  // Lines stay within 80 columns, each broken one after a comma and ended by a backslash.
  bool line_has_bytes = false;
  for (size_t i = 0; i < entry.data.size(); ++i) {
    std::snprintf(buffer, sizeof buffer, "%02x%s", static_cast<unsigned char>(entry.data[i]),
                  i + 1 < entry.data.size() ? "," : "");
    if (line_has_bytes && line.size() + 3 + 1 > 80) {
      out += line + "\\\n";
      line = "  ";
    }
    line += buffer;
    line_has_bytes = true;
  }
  out += line + "\n";
}

}  // namespace

bool same_registry_name(std::string_view a, std::string_view b) {
  return ascii_iequals(a, b);
}

RegistryEntry* RegistryKey::find_value(std::string_view name) {
  for (RegistryEntry& entry : entries) {
    if (entry.is_value && same_registry_name(entry.name, name)) return &entry;
  }
  return nullptr;
}

RegistryKey* RegistryFile::find_key(std::string_view path) {
  for (RegistryKey& key : keys) {
    if (same_registry_name(key.path, path)) return &key;
  }
  return nullptr;
}

bool RegistryFile::has_key(std::string_view path) const {
  for (const RegistryKey& key : keys) {
    std::string_view own = key.path;
    if (own.size() < path.size()) continue;
    if (!same_registry_name(own.substr(0, path.size()), path)) continue;
    if (own.size() == path.size() || own[path.size()] == '\\') return true;
  }
  return false;
}

RegistryKey& RegistryFile::make_key(std::string_view path) {
  if (RegistryKey* key = find_key(path)) return *key;
  keys.push_back(RegistryKey{std::string(path), {}});
  return keys.back();
}

std::optional<RegistryFile> parse_registry_file(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Files passed through other systems end lines with CR CR LF: every CR goes, or a key
    // line "[...]\r" would be read as no key.
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }

  size_t index = 0;
  while (index < lines.size() && trim_left(lines[index]).empty()) ++index;
  if (index == lines.size()) return std::nullopt;
  std::string_view header = trim_right(lines[index++]);
  if (header != kRegistryHeader && header != "REGEDIT4") return std::nullopt;

  RegistryFile file;
  RegistryKey* current = nullptr;
  while (index < lines.size()) {
    std::string line(trim_right(lines[index++]));
    if (line.empty()) continue;
    if (line[0] == '[' && line.back() == ']') {
      current = &file.make_key(std::string_view(line).substr(1, line.size() - 2));
      continue;
    }
    // Lines before the first key belong to no key and can't be kept in place.
    if (!current) return std::nullopt;
    RegistryEntry entry;
    if (line[0] == '"' || line[0] == '@') {
      // Hex data may continue on the following lines after a backslash.
      const size_t first_line = index - 1;
      std::string joined = line;
      while (joined.back() == '\\' && joined.find("=hex") != std::string::npos &&
             index < lines.size()) {
        joined.pop_back();
        joined += trim_right(trim_left(lines[index++]));
      }
      if (parse_value_line(joined, entry)) {
        // As an import would: the later of two values with one name wins.
        RegistryEntry* earlier = current->find_value(entry.name);
        if (earlier) {
          *earlier = entry;
        } else {
          current->entries.push_back(entry);
        }
        continue;
      }
      // A line that is not understood is kept alone: the lines after it are read again as
      // lines of their own, so that a key line among them stays a key line.
      index = first_line + 1;
    }
    entry = RegistryEntry{};
    entry.is_value = false;
    entry.kept_line = line;
    current->entries.push_back(entry);
  }
  return file;
}

std::string format_registry_file(const RegistryFile& file) {
  std::string out(kRegistryHeader);
  out += "\n\n";
  for (const RegistryKey& key : file.keys) {
    out += "[" + key.path + "]\n";
    for (const RegistryEntry& entry : key.entries) {
      if (entry.is_value) {
        format_value(entry, out);
      } else {
        out += entry.kept_line + "\n";
      }
    }
    out += "\n";
  }
  return out;
}

}  // namespace platform
