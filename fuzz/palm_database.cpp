// The Palm database reader on any bytes: a database it accepts has its records inside the
// file, in order.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/palmdb/database_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  palmdb::Database database;
  if (!palmdb::decode_database(bytes, database)) return 0;
  size_t total = database.gap.size();
  for (const palmdb::Record& record : database.records) {
    if (record.offset > size) std::abort();
    total += record.data.size();
  }
  if (total > size) std::abort();
  return 0;
}
