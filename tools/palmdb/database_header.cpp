// Encoding and decoding of the Palm database header.
#include "tools/palmdb/database_header.h"

#include <algorithm>
#include <string_view>

#include "tools/palmdb/big_endian.h"

namespace palmdb {
namespace {

void put_four_chars(std::string& out, const std::string& text) {
  // Shorter texts are padded with NUL, longer ones cut to four bytes.
  for (size_t i = 0; i < 4; ++i) out.push_back(i < text.size() ? text[i] : '\0');
}

std::string get_four_chars(std::string_view bytes, size_t at) {
  std::string_view field = bytes.substr(at, 4);
  // Stops at the first NUL, so a type padded from three letters reads back as those three.
  return std::string(field.substr(0, field.find('\0')));
}

}  // namespace

std::string encode_header(const DatabaseHeader& header, uint16_t record_count) {
  // The full 32-byte template comes first, then the name over its start.
  std::string out(header.name_fill.begin(), header.name_fill.end());
  size_t length = std::min(header.name.size(), kMaxNameLength);
  std::copy_n(header.name.begin(), length, out.begin());
  // The name is cut to 31 bytes, so its NUL lands at offset 31 at most and stays inside the field.
  out[length] = '\0';
  put_u16(out, header.attributes);
  put_u16(out, header.version);
  put_u32(out, header.creation_date);
  put_u32(out, header.modification_date);
  put_u32(out, header.last_backup_date);
  put_u32(out, header.modification_number);
  put_u32(out, header.app_info_offset);
  put_u32(out, header.sort_info_offset);
  put_four_chars(out, header.type);
  put_four_chars(out, header.creator);
  put_u32(out, header.unique_id_seed);
  put_u32(out, header.next_record_list);
  // The count ends the header at offset 76, making 78 bytes.
  put_u16(out, record_count);
  return out;
}

DatabaseHeader decode_header(std::string_view bytes, uint16_t& record_count) {
  DatabaseHeader header;
  std::string_view field = bytes.substr(0, kNameFieldSize);
  // Without a NUL, find gives npos and all 32 bytes become the name.
  header.name = std::string(field.substr(0, field.find('\0')));
  std::copy_n(field.begin(), kNameFieldSize, header.name_fill.begin());
  // Offsets follow encode_header's order: 32 + 2 + 2 + 4 * 6 = 60 for the type.
  header.attributes = get_u16(bytes, 32);
  header.version = get_u16(bytes, 34);
  header.creation_date = get_u32(bytes, 36);
  header.modification_date = get_u32(bytes, 40);
  header.last_backup_date = get_u32(bytes, 44);
  header.modification_number = get_u32(bytes, 48);
  header.app_info_offset = get_u32(bytes, 52);
  header.sort_info_offset = get_u32(bytes, 56);
  header.type = get_four_chars(bytes, 60);
  header.creator = get_four_chars(bytes, 64);
  header.unique_id_seed = get_u32(bytes, 68);
  header.next_record_list = get_u32(bytes, 72);
  record_count = get_u16(bytes, 76);
  return header;
}

}  // namespace palmdb
