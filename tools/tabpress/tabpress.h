// The folio builder's command line: Tabpress infile outfile dbname [extra].
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "tools/lectpress/doc_records.h"

namespace tabpress {

// Exit statuses.
inline constexpr int kExitDone = 0;
inline constexpr int kExitUsage = 1;
inline constexpr int kExitUnreadable = 1;  // the source can't be read
inline constexpr int kExitNoDatabase = 5;  // the database can't be created or written

// A record on the handheld holds a little under 64 KB; a longer source is kept in several
// records of at most this size, one after the other.
inline constexpr size_t kMaxSourceRecord = 60 * 1024;

struct FolioBuild {
  std::string input;
  std::string output;
  std::string name;
  // Records the container may hold in all; smaller in tests of the refusal.
  uint32_t max_records = palmdb::kMaxRecordCount;
};

// Builds the database, printing errors on `messages`; returns the exit status. A missing or
// unreadable source, or one that needs more records than a database holds, leaves no
// database; an existing output is only ever replaced by a complete database.
int build_folio_database(const FolioBuild& build, std::FILE* messages);

// The whole command line (the arguments without the program name), messages on standard
// error. A fourth argument is accepted and has no effect.
int run_tabpress(std::span<const std::string_view> args);

}  // namespace tabpress
