// Header values and record 0 of a Doc database.
#include "tools/lectpress/doc_records.h"

#include <algorithm>

#include "tools/palmdb/big_endian.h"

namespace lectpress {

// Only the first two characters are checked, so "-tx" also selects Lectiva. No flag, or a single
// "-", gives the default.
std::string creator_for_flag(std::optional<std::string_view> flag) {
  bool lectiva =
      flag && flag->size() >= 2 && (*flag)[0] == '-' && ((*flag)[1] == 't' || (*flag)[1] == 'T');
  return lectiva ? kLectivaCreator : kDefaultCreator;
}

palmdb::DatabaseHeader doc_database_header(std::string_view name, std::string_view creator) {
  palmdb::DatabaseHeader header;
  // Names longer than kMaxNameLength are cut to that length.
  header.name = std::string(name.substr(0, palmdb::kMaxNameLength));
  std::fill_n(header.name_fill.begin(), 24, 0xFF);
  header.type = kDocType;
  header.creator = std::string(creator);
  return header;
}

// Rounds up: 4096 bytes give 1 record, 4097 give 2, and 0 gives 0.
uint32_t text_record_count(uint64_t text_length) {
  return static_cast<uint32_t>((text_length + kPieceSize - 1) / kPieceSize);
}

// Written big-endian as 2+2+4+2+2+4 = 16 bytes, equal to kDocHeaderRecordSize. Every value gives
// the same size, so the placeholder can be rewritten in place.
std::string doc_header_record(uint32_t text_length, uint16_t text_records) {
  std::string record;
  palmdb::put_u16(record, kDocVersionCompressed);
  palmdb::put_u16(record, 0);  // reserved
  palmdb::put_u32(record, text_length);
  palmdb::put_u16(record, text_records);
  palmdb::put_u16(record, static_cast<uint16_t>(kPieceSize));
  palmdb::put_u32(record, 0);  // current reading position
  return record;
}

}  // namespace lectpress
