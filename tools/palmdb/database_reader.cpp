// Decoding a whole Palm database.
#include "tools/palmdb/database_reader.h"

#include <fstream>
#include <iterator>

#include "platform/paths.h"
#include "tools/palmdb/big_endian.h"

namespace palmdb {

bool decode_database(std::string_view bytes, Database& out) {
  // Reset first, so a failed decode leaves an empty Database.
  out = Database{};
  if (bytes.size() < kHeaderSize) return false;
  uint16_t count = 0;
  out.header = decode_header(bytes, count);
  // Only a single record list is read; a chained one is refused.
  if (out.header.next_record_list != 0) return false;
  size_t list_end = record_entry_offset(count);
  // The whole list must fit before any entry is read.
  if (bytes.size() < list_end) return false;
  out.records.resize(count);
  size_t previous = list_end;
  for (uint16_t i = 0; i < count; ++i) {
    size_t at = record_entry_offset(i);
    Record& record = out.records[i];
    record.offset = get_u32(bytes, at);
    record.attributes = get_u8(bytes, at + 4);
    record.unique_id = get_u24(bytes, at + 5);
    // Offsets may not fall before the list's end, go back or pass the file's end, so each size
    // taken below is never negative.
    if (record.offset < previous || record.offset > bytes.size()) return false;
    previous = record.offset;
  }
  // With no records the gap runs to the end of the file.
  size_t data_start = count > 0 ? out.records[0].offset : bytes.size();
  out.gap = std::string(bytes.substr(list_end, data_start - list_end));
  for (uint16_t i = 0; i < count; ++i) {
    size_t end = i + 1 < count ? out.records[i + 1].offset : bytes.size();
    out.records[i].data =
        std::string(bytes.substr(out.records[i].offset, end - out.records[i].offset));
  }
  return true;
}

bool read_database(const std::string& path, Database& out) {
  out = Database{};
  // Binary mode, so the bytes are read unchanged.
  std::ifstream in(platform::native_path(path), std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  return decode_database(bytes, out);
}

}  // namespace palmdb
