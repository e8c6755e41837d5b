// What makes a Palm database a Doc database: the header values, the creator chosen on the
// command line, and record 0, which describes the text held by the records after it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/lectpress/doc_compress.h"
#include "tools/palmdb/database_header.h"

namespace lectpress {

inline constexpr char kDocType[] = "TEXt";
inline constexpr char kDefaultCreator[] = "REAd";
inline constexpr char kLectivaCreator[] = "LcTv";  // the Lectiva reader's own creator

inline constexpr size_t kDocHeaderRecordSize = 16;
inline constexpr uint16_t kDocVersionCompressed = 2;

// The most text records a database can hold beside record 0.
inline constexpr uint32_t kMaxTextRecords = palmdb::kMaxRecordCount - 1;

// "LcTv" when the optional fourth argument starts with "-t" or "-T", else "REAd".
std::string creator_for_flag(std::optional<std::string_view> flag);

// The database header: the name field starts as 24 bytes of 0xFF and 8 of 0x00, and the
// name (at most 31 characters) with its NUL is laid over its start.
palmdb::DatabaseHeader doc_database_header(std::string_view name, std::string_view creator);

// Number of text records for `text_length` bytes of text, 4096 to a record.
uint32_t text_record_count(uint64_t text_length);

// Record 0: version 2, the text length, the number of text records, the record size 4096
// and reading position 0.
std::string doc_header_record(uint32_t text_length, uint16_t text_records);

}  // namespace lectpress
