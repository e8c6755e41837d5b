// Look-ups in the bytes of users.dat.
#include "agent/engine/users_dat.h"

namespace {

// Smallest offset of a name whose install number (five bytes before it) is in the file.
constexpr size_t kFirstNameOffset = 5;

// True if `text` lies at `position` in `bytes` and the byte before it holds its length.
bool counted_text_at(std::string_view bytes, size_t position, std::string_view text) {
  return position >= 1 && position + text.size() <= bytes.size() &&
         static_cast<unsigned char>(bytes[position - 1]) == text.size() &&
         bytes.compare(position, text.size(), text) == 0;
}

}  // namespace

std::optional<std::string> user_name_in_users_dat(std::string_view bytes, std::string_view folder) {
  // A length byte can't count more than 255 characters, nor can it count none.
  if (folder.empty() || folder.size() > 255 || bytes.size() < folder.size()) return std::nullopt;
  for (size_t position = bytes.size() - folder.size(); position > kFirstNameOffset; --position) {
    if (!counted_text_at(bytes, position, folder)) continue;
    const size_t length_byte = position - 1;
    size_t zero = bytes.rfind('\0', length_byte - 1);
    // No zero byte, or none that leaves room for a name: a damaged record.
    if (zero == std::string_view::npos || zero + 2 >= length_byte) return std::nullopt;
    return std::string(bytes.substr(zero + 2, length_byte - (zero + 2)));
  }
  return std::nullopt;
}

std::optional<int16_t> install_number_in_users_dat(std::string_view bytes, std::string_view name) {
  if (name.empty() || name.size() > 255) return std::nullopt;
  for (size_t position = kFirstNameOffset; position + name.size() <= bytes.size(); ++position) {
    if (!counted_text_at(bytes, position, name)) continue;
    const auto low = static_cast<unsigned char>(bytes[position - 5]);
    const auto high = static_cast<unsigned char>(bytes[position - 4]);
    return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
  }
  return std::nullopt;
}
