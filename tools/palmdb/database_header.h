// The 78-byte header of a Palm database: its fields, the values both of our tools write,
// and its encoding.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace palmdb {

inline constexpr size_t kHeaderSize = 78;      // up to and including the record count
inline constexpr size_t kRecordEntrySize = 8;  // offset (4), attributes (1), unique id (3)
inline constexpr size_t kGapSize = 2;          // two zero bytes between the list and the data
inline constexpr size_t kNameFieldSize = 32;
inline constexpr size_t kMaxNameLength = kNameFieldSize - 1;  // room for the closing NUL
inline constexpr uint16_t kMaxRecordCount = 0xFFFF;
inline constexpr uint32_t kMaxUniqueId = 0xFFFFFF;

// The "backup" attribute flag, set on every database we write.
inline constexpr uint16_t kBackupAttribute = 0x0008;
// Creation, modification and backup date of every database we write: a fixed value, so
// that the same input always gives the same bytes.
inline constexpr uint32_t kFixedDate = 0x33B8BDA5;

// Offset of the record list's first entry, and of the data after n entries and the gap.
inline constexpr uint32_t record_entry_offset(uint32_t index) {
  return static_cast<uint32_t>(kHeaderSize + kRecordEntrySize * index);
}
inline constexpr uint32_t first_data_offset(uint32_t record_count) {
  return static_cast<uint32_t>(record_entry_offset(record_count) + kGapSize);
}

struct DatabaseHeader {
  // The database name: at most kMaxNameLength bytes of it are stored, followed by a NUL.
  std::string name;
  // What the name field holds before the name and its NUL are copied over its start; the
  // bytes after the NUL keep these values. Zero-filled unless a tool's template says
  // otherwise. Decoding a header gives the whole raw field here.
  std::array<uint8_t, kNameFieldSize> name_fill{};
  uint16_t attributes = kBackupAttribute;
  uint16_t version = 0;
  uint32_t creation_date = kFixedDate;
  uint32_t modification_date = kFixedDate;
  uint32_t last_backup_date = kFixedDate;
  uint32_t modification_number = 1;
  uint32_t app_info_offset = 0;   // 0: none
  uint32_t sort_info_offset = 0;  // 0: none
  // Four characters each ("TEXt", "REAd"); shorter texts are padded with NUL bytes.
  std::string type;
  std::string creator;
  uint32_t unique_id_seed = 0;
  uint32_t next_record_list = 0;
};

// The 78 header bytes, record count included, all numbers big-endian.
std::string encode_header(const DatabaseHeader& header, uint16_t record_count);

// Reads the fields back from at least kHeaderSize bytes; the whole name field goes to
// name_fill, the text up to its first NUL (or all 32 bytes) to name.
DatabaseHeader decode_header(std::string_view bytes, uint16_t& record_count);

}  // namespace palmdb
