// The Doc builder: reads the text once, compressing it piece by piece into the database
// while memory stays at one piece. The database is opened for as many records as the file's
// size allows; record 0, which describes the text, is filled in once the text records are
// written, and unused record list entries are dropped.
#include "tools/lectpress/lectpress.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "tools/lectpress/doc_compress.h"
#include "tools/lectpress/doc_text_reader.h"
#include "tools/palmdb/database_writer.h"

namespace lectpress {
namespace {

constexpr char kUsage[] = "Usage: Lectpress <infile> <outfile> <dbname>\n";
constexpr char kCantCreate[] = "ERROR: Can't create database file %s\n";
constexpr char kCantRead[] = "ERROR: Can't read file %s\n";
constexpr char kCantWrite[] = "ERROR: Can't write to file %s\n";
constexpr char kTooLong[] = "ERROR: Text of %s needs more than %lu records\n";
constexpr char kProgress[] = "Writing record %d %ld bytes (%ld%%)\n";

struct Buffers {
  DocCompressor compressor;
  std::array<uint8_t, kPieceSize> piece;
  std::array<uint8_t, kMaxCompressedSize> record;
};

// Compresses and stores the text records, at most `max_records` of them; the text's length
// goes to `text_length`. Returns the exit status.
int write_text_records(const DocBuild& build, DocTextReader& text, uint32_t max_records,
                       palmdb::DatabaseWriter& db, uint64_t& text_length, std::FILE* messages) {
  auto buffers = std::make_unique<Buffers>();
  text_length = 0;
  for (uint32_t index = 0;; ++index) {
    size_t size = text.read(buffers->piece);
    if (size == 0) break;
    if (index == max_records) {  // the file grew since it was measured
      std::fprintf(messages, kCantRead, build.input.c_str());
      return kExitUnreadable;
    }
    text_length += size;
    size_t compressed =
        buffers->compressor.compress({buffers->piece.data(), size}, buffers->record);
    if (!db.add_record({reinterpret_cast<const char*>(buffers->record.data()), compressed})) {
      std::fprintf(messages, kCantWrite, build.output.c_str());
      return kExitNoDatabase;
    }
    std::fprintf(messages, kProgress, static_cast<int>(index), static_cast<long>(size),
                 static_cast<long>(compressed * 100 / size));
    if (size < kPieceSize) break;
  }
  return kExitDone;
}

}  // namespace

int build_doc_database(const DocBuild& build, std::FILE* messages) {
  const uint64_t max_text_length = uint64_t{build.max_text_records} * kPieceSize;
  DocTextReader text(build.input);
  // The text is never longer than the file. A file that may hold too long a text is
  // measured first, so that such a text is refused before anything is written.
  uint64_t text_bound = text.file_size();
  bool too_long = false;
  if (text.is_open() && text_bound > max_text_length) {
    text_bound = text.count(max_text_length);
    too_long = text_bound > max_text_length;
    if (!too_long && !text.rewind()) {
      std::fprintf(messages, kCantRead, build.input.c_str());
      return kExitUnreadable;
    }
  }
  const uint32_t max_records = too_long ? 0 : text_record_count(text_bound);

  // The output is tried first, so that an uncreatable one is reported as such whatever
  // the input.
  palmdb::DatabaseWriter db;
  if (!db.open(build.output, build.header, static_cast<uint16_t>(1 + max_records))) {
    std::fprintf(messages, kCantCreate, build.output.c_str());
    return kExitNoDatabase;
  }
  if (!text.is_open()) {
    std::fprintf(messages, kCantRead, build.input.c_str());
    return kExitUnreadable;
  }
  if (too_long) {
    std::fprintf(messages, kTooLong, build.input.c_str(),
                 static_cast<unsigned long>(build.max_text_records) + 1);
    return kExitNoDatabase;
  }
  // Record 0 has a fixed size; its place is kept until its values are known.
  if (!db.add_record(doc_header_record(0, 0))) {
    std::fprintf(messages, kCantWrite, build.output.c_str());
    return kExitNoDatabase;
  }
  uint64_t text_length = 0;
  if (int status = write_text_records(build, text, max_records, db, text_length, messages);
      status != kExitDone) {
    return status;
  }
  const uint32_t text_records = text_record_count(text_length);
  if (!db.rewrite_record(0, doc_header_record(static_cast<uint32_t>(text_length),
                                              static_cast<uint16_t>(text_records))) ||
      !db.shrink_to_added() || !db.commit()) {
    std::fprintf(messages, kCantWrite, build.output.c_str());
    return kExitNoDatabase;
  }
  return kExitDone;
}

int run_lectpress(std::span<const std::string_view> args) {
  if (args.size() < 3) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  std::optional<std::string_view> flag;
  if (args.size() > 3) flag = args[3];
  DocBuild build;
  build.input = args[0];
  build.output = args[1];
  build.header = doc_database_header(args[2], creator_for_flag(flag));
  return build_doc_database(build, stderr);
}

}  // namespace lectpress
