// The folio builder: the source is read whole, laid out as a padded table text, stored as
// the compressed text records of a Doc database, and kept unchanged in the records after
// them.
#include "tools/tabpress/tabpress.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/paths.h"
#include "tools/lectpress/doc_compress.h"
#include "tools/palmdb/database_writer.h"
#include "tools/tabpress/folio_source.h"
#include "tools/tabpress/folio_text.h"

namespace tabpress {
namespace {

constexpr char kUsage[] = "Usage: Tabpress <infile> <outfile> <dbname>\n";
constexpr char kCantCreate[] = "ERROR: Can't create database file %s\n";
constexpr char kCantRead[] = "ERROR: Can't read file %s\n";
constexpr char kCantWrite[] = "ERROR: Can't write to file %s\n";
// The %lu is matched by the cast to unsigned long at the call.
constexpr char kTooLong[] = "ERROR: Folio of %s needs more than %lu records\n";

// The whole file as bytes; false for a missing file, a folder or a read error.
bool read_source(const std::string& path, std::string& bytes) {
  std::string native = platform::native_path(path);
  std::error_code error;
  // The error_code overload keeps is_directory from throwing, and a folder is refused before any
  // attempt to open it.
  if (std::filesystem::is_directory(native, error)) return false;
  std::ifstream in(native, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reading to the end sets eof and fail, so only bad counts as a read error.
  return !in.bad();
}

// Rounds up and never gives 0: an empty source still gets one empty record, as add_source_records
// writes it.
uint32_t source_record_count(size_t source_size) {
  return source_size == 0
             ? 1
             : static_cast<uint32_t>((source_size + kMaxSourceRecord - 1) / kMaxSourceRecord);
}

struct Compression {
  lectpress::DocCompressor compressor;
  std::array<uint8_t, lectpress::kMaxCompressedSize> record;
};

// Each kPieceSize slice is compressed into the record buffer, and only the returned length is
// stored. The writer was opened with text_record_count records for the text; if the slices made
// here differ from that count, add_record or commit returns false.
bool add_text_records(std::string_view text, palmdb::DatabaseWriter& db) {
  auto work = std::make_unique<Compression>();
  for (size_t at = 0; at < text.size(); at += lectpress::kPieceSize) {
    std::string_view piece = text.substr(at, lectpress::kPieceSize);
    size_t size = work->compressor.compress(
        {reinterpret_cast<const uint8_t*>(piece.data()), piece.size()}, work->record);
    if (!db.add_record({reinterpret_cast<const char*>(work->record.data()), size})) return false;
  }
  return true;
}

bool add_source_records(std::string_view source, palmdb::DatabaseWriter& db) {
  // Keeps one record for an empty source, matching source_record_count.
  if (source.empty()) return db.add_record("");
  for (size_t at = 0; at < source.size(); at += kMaxSourceRecord) {
    if (!db.add_record(source.substr(at, kMaxSourceRecord))) return false;
  }
  return true;
}

}  // namespace

int build_folio_database(const FolioBuild& build, std::FILE* messages) {
  std::string source;
  if (!read_source(build.input, source)) {
    std::fprintf(messages, kCantRead, build.input.c_str());
    return kExitUnreadable;
  }
  // The cut name is both the database name and the fallback title for a folio with no LABEL.
  std::string name = build.name.substr(0, palmdb::kMaxNameLength);
  std::string text = folio_doc_text(read_folio_source(source), name);

  uint64_t text_records = lectpress::text_record_count(text.size());
  // The extra 1 is the Doc header record. The count is checked in 64 bits before it is narrowed to
  // uint16_t for open, because the writer needs the exact count up front to place its entries.
  uint64_t records = 1 + text_records + source_record_count(source.size());
  if (records > build.max_records) {
    std::fprintf(messages, kTooLong, build.input.c_str(),
                 static_cast<unsigned long>(build.max_records));
    return kExitNoDatabase;
  }

  palmdb::DatabaseWriter db;
  if (!db.open(build.output, lectpress::doc_database_header(name, lectpress::kDefaultCreator),
               static_cast<uint16_t>(records))) {
    std::fprintf(messages, kCantCreate, build.output.c_str());
    return kExitNoDatabase;
  }
  // The records must go in this order: Doc header, text, source. The && stops at the first
  // failure, and the uncommitted writer then removes its temporary file, leaving any existing
  // output unchanged.
  bool written = db.add_record(lectpress::doc_header_record(static_cast<uint32_t>(text.size()),
                                                            static_cast<uint16_t>(text_records))) &&
                 add_text_records(text, db) && add_source_records(source, db) && db.commit();
  if (!written) {
    std::fprintf(messages, kCantWrite, build.output.c_str());
    return kExitNoDatabase;
  }
  return kExitDone;
}

// args leaves out the program name; arguments after the third are ignored.
int run_tabpress(std::span<const std::string_view> args) {
  if (args.size() < 3) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  FolioBuild build;
  build.input = args[0];
  build.output = args[1];
  build.name = args[2];
  return build_folio_database(build, stderr);
}

}  // namespace tabpress
