// The Doc builder: reads the text twice, once to learn its stored length and once to
// compress it piece by piece into the database, so that record 0 describes exactly the
// text that follows it while memory stays at one piece.
#include "tools/lectpress/lectpress.h"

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

// Compresses and stores the text records; returns the exit status.
int write_text_records(const DocBuild& build, DocTextReader& text, uint64_t text_length,
                       palmdb::DatabaseWriter& db, std::FILE* messages) {
  auto buffers = std::make_unique<Buffers>();
  uint32_t records = text_record_count(text_length);
  uint64_t left = text_length;
  for (uint32_t index = 0; index < records; ++index) {
    size_t expected = left < kPieceSize ? static_cast<size_t>(left) : kPieceSize;
    size_t size = text.read(buffers->piece);
    if (size != expected) {  // the file changed since it was measured
      std::fprintf(messages, kCantRead, build.input.c_str());
      return kExitUnreadable;
    }
    left -= size;
    size_t compressed =
        buffers->compressor.compress({buffers->piece.data(), size}, buffers->record);
    if (!db.add_record({reinterpret_cast<const char*>(buffers->record.data()), compressed})) {
      std::fprintf(messages, kCantWrite, build.output.c_str());
      return kExitNoDatabase;
    }
    std::fprintf(messages, kProgress, static_cast<int>(index), static_cast<long>(size),
                 static_cast<long>(compressed * 100 / size));
  }
  if (text.count(0) != 0) {  // the file grew since it was measured
    std::fprintf(messages, kCantRead, build.input.c_str());
    return kExitUnreadable;
  }
  return kExitDone;
}

}  // namespace

int build_doc_database(const DocBuild& build, std::FILE* messages) {
  const uint64_t max_text_length = uint64_t{build.max_text_records} * kPieceSize;
  DocTextReader text(build.input);
  uint64_t text_length = text.is_open() ? text.count(max_text_length) : 0;
  bool too_long = text_length > max_text_length;
  uint32_t text_records = too_long ? 0 : text_record_count(text_length);

  // The output is tried first, so that an uncreatable one is reported as such whatever
  // the input.
  palmdb::DatabaseWriter db;
  if (!db.open(build.output, build.header, static_cast<uint16_t>(1 + text_records))) {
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
  if (!text.rewind()) {
    std::fprintf(messages, kCantRead, build.input.c_str());
    return kExitUnreadable;
  }
  if (!db.add_record(doc_header_record(static_cast<uint32_t>(text_length),
                                       static_cast<uint16_t>(text_records)))) {
    std::fprintf(messages, kCantWrite, build.output.c_str());
    return kExitNoDatabase;
  }
  if (int status = write_text_records(build, text, text_length, db, messages);
      status != kExitDone) {
    return status;
  }
  if (!db.commit()) {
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
