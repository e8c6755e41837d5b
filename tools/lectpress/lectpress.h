// The Doc builder's command line: Lectpress infile outfile dbname [flag].
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "tools/lectpress/doc_records.h"
#include "tools/palmdb/database_header.h"

namespace lectpress {

// Exit statuses.
inline constexpr int kExitDone = 0;
inline constexpr int kExitUsage = 1;
inline constexpr int kExitUnreadable = 1;  // the input can't be read
inline constexpr int kExitNoDatabase = 5;  // the database can't be created or written

struct DocBuild {
  std::string input;
  std::string output;
  palmdb::DatabaseHeader header;
  // A longer text is refused. The record count of the container leaves room for this many
  // beside record 0.
  uint32_t max_text_records = kMaxTextRecords;
};

// Builds the database, printing progress and errors on `messages`; returns the exit
// status. The output appears complete or not at all, and an existing output is only
// replaced by a complete database.
[[nodiscard]] int build_doc_database(const DocBuild& build, std::FILE* messages);

// The whole command line (the arguments without the program name), messages on standard
// error.
[[nodiscard]] int run_lectpress(std::span<const std::string_view> args);

}  // namespace lectpress
