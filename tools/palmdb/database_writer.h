// Writes a Palm database as a stream of records. The database is built under a temporary
// name in the output's own folder and renamed over the output only when it is complete, so
// it appears whole or not at all; only the record list entries are kept in memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_handle.h"
#include "tools/palmdb/database_header.h"

namespace palmdb {

class DatabaseWriter {
 public:
  DatabaseWriter() = default;
  // Without a successful commit() the temporary file is removed.
  ~DatabaseWriter();
  DatabaseWriter(const DatabaseWriter&) = delete;
  DatabaseWriter& operator=(const DatabaseWriter&) = delete;

  // Creates the temporary file beside `output_path` (either separator) and writes the
  // header, `record_count` placeholder entries and the gap. False if the file can't be
  // created or written.
  [[nodiscard]] bool open(const std::string& output_path, const DatabaseHeader& header,
                          uint16_t record_count);

  // Appends one record's data. `unique_id` has 24 bits. False after a write failure, for
  // more records than announced, or when the database would outgrow 32-bit offsets.
  [[nodiscard]] bool add_record(std::string_view bytes, uint8_t attributes = 0,
                                uint32_t unique_id = 0);

  // Replaces the data of record `index`, already added, with as many other bytes: for a
  // record whose content is known only once the records after it are. False if the sizes
  // differ or anything failed.
  [[nodiscard]] bool rewrite_record(uint16_t index, std::string_view bytes);

  // For a writer opened with an upper bound of its record count: makes the count the number
  // of records added so far, moving their data down over the unused list entries. False
  // after a failure.
  [[nodiscard]] bool shrink_to_added();

  // Fills in the record list, forces everything to disk and renames the temporary file over
  // the output. False (and no output change) when fewer records were added than announced
  // or anything failed.
  [[nodiscard]] bool commit();

  // Size of the database in bytes so far (the final size after commit()).
  uint64_t size() const { return size_; }

 private:
  struct Entry {
    uint32_t offset;
    uint8_t attributes;
    uint32_t unique_id;
  };

  [[nodiscard]] bool write(std::string_view bytes);
  // Writes `bytes` at `offset`, below the end, and goes back to the end.
  [[nodiscard]] bool write_at(uint64_t offset, std::string_view bytes);
  void discard();

  platform::FileHandle file_;
  std::string temp_path_;
  std::string output_path_;
  DatabaseHeader header_;
  uint16_t record_count_ = 0;
  std::vector<Entry> entries_;
  uint64_t size_ = 0;
  bool failed_ = false;
};

}  // namespace palmdb
