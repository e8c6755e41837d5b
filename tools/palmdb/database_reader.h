// Reads a whole Palm database back into memory: the header, each record's list entry and
// each record's bytes. For tests and tools that inspect what was written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/palmdb/database_header.h"

namespace palmdb {

struct Record {
  uint32_t offset = 0;
  uint8_t attributes = 0;
  uint32_t unique_id = 0;
  std::string data;  // from its offset to the next record's, or to the end of the file
};

struct Database {
  DatabaseHeader header;
  std::vector<Record> records;
  std::string gap;  // the bytes between the record list and the first record
};

// False when the file can't be read or is damaged: shorter than its header and record list,
// a chained record list, or record offsets that fall before the end of the list, beyond the
// end of the file or out of order.
[[nodiscard]] bool read_database(const std::string& path, Database& out);

// The same for bytes already in memory.
[[nodiscard]] bool decode_database(std::string_view bytes, Database& out);

}  // namespace palmdb
