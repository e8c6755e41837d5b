// Lectpress.exe run as a real process on real files: the exact bytes of a database, the
// header fields and record 0, text-mode reading, the creator flag, the messages and exit
// statuses, and that a database appears whole or not at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/kit/file_bytes.h"
#include "tests/kit/run_program.h"
#include "tests/kit/temp_folder.h"
#include "tools/lectpress/doc_decode.h"
#include "tools/lectpress/doc_text_reader.h"
#include "tools/lectpress/lectpress.h"
#include "tools/palmdb/database_reader.h"

namespace lectpress {
namespace {

namespace fs = std::filesystem;

// Most tests run the built executable as its own process, so status and both output streams are
// checked as a user sees them.
const std::string kTool = std::string(PELLIVER_BASE) + "/tools/Lectpress.exe";

using kit::read_file;
using kit::write_file;

// Runs `program` with `args` in `folder`, collecting its exit status and both output
// streams.
kit::Ran run(const std::string& program, const std::vector<std::string>& args,
             const fs::path& folder) {
  // The program goes first, as argv[0]; run_lectpress later sees only the arguments after it.
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  return kit::run_program(argv, {.folder = folder});
}

// Each test gets a fresh temporary folder, and every run uses it as its working folder, so names
// such as in.txt resolve there.
class Lectpress : public ::testing::Test {
 protected:
  kit::Ran lectpress(const std::vector<std::string>& args) { return run(kTool, args, folder_); }

  // Builds a database from `text` and reads it back.
  palmdb::Database build(const std::string& text, kit::Ran* result = nullptr) {
    // Uses the fixed names in.txt, out.pdb and Name; EXPECT rather than ASSERT lets a failed build
    // still return, with an empty Database from read_database.
    write_file(folder_ / "in.txt", text);
    kit::Ran r = lectpress({"in.txt", "out.pdb", "Name"});
    EXPECT_EQ(r.status, 0) << r.err;
    if (result) *result = r;
    palmdb::Database db;
    EXPECT_TRUE(palmdb::read_database((folder_ / "out.pdb").string(), db));
    return db;
  }

  // Tests compare this with exact lists, proving no temporary or partial file is left behind.
  std::vector<std::string> files() const { return kit::folder_names(folder_); }

  // Must stay declared before folder_: members are initialised in declaration order, and folder_
  // reads temp_'s path.
  kit::TempFolder temp_;
  fs::path folder_ = temp_.path();
};

// Record 0's fields.
struct DocHeader {
  // Offsets in record 0: version at 0, text length at 4 as a 32-bit number, record count at 8,
  // record size at 10.
  uint16_t version;
  uint32_t text_length;
  uint16_t records;
  uint16_t record_size;
};

DocHeader doc_header(const palmdb::Database& db) {
  auto u8 = [&](size_t at) { return static_cast<uint8_t>(db.records.at(0).data.at(at)); };
  auto u16 = [&](size_t at) { return static_cast<uint16_t>(u8(at) << 8 | u8(at + 1)); };
  EXPECT_EQ(db.records.at(0).data.size(), 16u);
  // Bytes 2-3 and 12-15 must be zero; both halves are non-negative, so a zero sum means each is
  // zero.
  EXPECT_EQ(u16(2), 0);
  EXPECT_EQ(u16(12) + u16(14), 0);
  // The length is split over two 16-bit halves: in BuildsTheExactBytes they are 0x0000 and 0x0017,
  // a length of 23.
  return {u16(0), static_cast<uint32_t>(u16(4)) << 16 | u16(6), u16(8), u16(10)};
}

// The text records decoded and joined.
std::string stored_text(const palmdb::Database& db) {
  std::string text;
  for (size_t i = 1; i < db.records.size(); ++i) {
    const std::string& data = db.records[i].data;
    // Record 0 is skipped; each text record must decode on its own, without data from its
    // neighbours.
    auto piece = doc_decode({reinterpret_cast<const uint8_t*>(data.data()), data.size()});
    EXPECT_TRUE(piece.has_value()) << "record " << i;
    if (!piece) return {};
    // Every record but the last must hold exactly 4096 bytes of text; the last is compared with
    // itself, so any size passes.
    EXPECT_EQ(piece->size(), i + 1 < db.records.size() ? 4096u : piece->size()) << i;
    text.append(piece->begin(), piece->end());
  }
  return text;
}

// Text with words, blanks, line ends and high bytes; no NUL, CR or 0x1A.
std::string sample_text(size_t size, uint32_t seed) {
  // Two spaces in a row, spaces before letters and bytes of 0x80 and above reach the compressor's
  // space and escape rules.
  static const char* const kWords[] = {"Doc ",       "reader ", "the ", "news ",   "\xE9t\xE9 ",
                                       "\x95 item ", "  ",      "\n",   "Quote: ", "42 "};
  // Seeded, so the same size and seed always give the same text;
  // ReplacesTheOutputInAnotherFolderWhole rebuilds its expected text this way.
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < size) text += kWords[random() % 10];
  text.resize(size);
  return text;
}

TEST_F(Lectpress, BuildsTheExactBytes) {
  write_file(folder_ / "in.txt", "the cat the cat the cat");
  // One progress line per text record on standard error: 12 compressed bytes for 23 input bytes
  // gives 12 * 100 / 23 = 52 percent.
  kit::Ran r = lectpress({"in.txt", "out.pdb", "Cats", "-t"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "Writing record 0 23 bytes (52%)\n");
  EXPECT_EQ(r.out, "");

  std::string expected("Cats\0", 5);
  expected += std::string(19, '\xFF') + std::string(8, '\0');      // rest of the name field
  expected += std::string("\x00\x08\x00\x00", 4);                  // attributes, version
  expected += "\x33\xB8\xBD\xA5\x33\xB8\xBD\xA5\x33\xB8\xBD\xA5";  // the three dates
  expected += std::string("\x00\x00\x00\x01", 4);                  // modification number
  expected += std::string(8, '\0');                                // app info, sort info
  expected += "TEXtLcTv";
  expected += std::string(8, '\0');                        // unique ID seed, next list
  expected += std::string("\x00\x02", 2);                  // two records
  // Record 0 follows the 78-byte header, two 8-byte entries and the 2-byte gap: 78 + 16 + 2 = 96;
  // record 1 follows its 16 bytes at 112.
  expected += std::string("\x00\x00\x00\x60\0\0\0\0", 8);  // record 0 at 96
  expected += std::string("\x00\x00\x00\x70\0\0\0\0", 8);  // record 1 at 112
  expected += std::string(2, '\0');                        // gap
  // Record 0: version 2, text length 23, one text record, record size 4096, four zero bytes.
  expected += std::string("\x00\x02\x00\x00\x00\x00\x00\x17\x00\x01\x10\x00\0\0\0\0", 16);
  expected += "\x74\x68\x65\xE3\x61\x74\x20\x80\x47\x80\x81\x74";
  EXPECT_EQ(read_file(folder_ / "out.pdb"), expected);
  EXPECT_EQ(files(), (std::vector<std::string>{"in.txt", "out.pdb"}));
}

TEST_F(Lectpress, FourthArgumentChoosesTheCreator) {
  write_file(folder_ / "in.txt", "text");
  // Only a fourth argument starting with -t or -T selects LcTv; a bare t, a lone dash, an empty
  // argument and a fifth argument leave REAd.
  const struct {
    std::vector<std::string> extra;
    const char* creator;
  } cases[] = {
      {{}, "REAd"},    {{"-t"}, "LcTv"}, {{"-T"}, "LcTv"}, {{"-tx"}, "LcTv"},      {{"-x"}, "REAd"},
      {{"t"}, "REAd"}, {{"-"}, "REAd"},  {{""}, "REAd"},   {{"-x", "-t"}, "REAd"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"in.txt", "out.pdb", "Name"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    ASSERT_EQ(lectpress(args).status, 0);
    palmdb::Database db;
    ASSERT_TRUE(palmdb::read_database((folder_ / "out.pdb").string(), db));
    EXPECT_EQ(db.header.creator, c.creator) << (c.extra.empty() ? "none" : c.extra[0]);
    EXPECT_EQ(db.header.type, "TEXt");
  }
}

TEST_F(Lectpress, NameFieldKeepsTheTemplateAfterTheName) {
  write_file(folder_ / "in.txt", "text");
  // Bytes the name does not cover keep the template, 0xFF up to offset 23 and zeros after; a
  // 40-byte name is cut to 31 so its NUL fits.
  const struct {
    std::string name;
    std::string field;
  } cases[] = {
      {"0123456789",
       "0123456789" + std::string(1, '\0') + std::string(13, '\xFF') + std::string(8, '\0')},
      {"", std::string(1, '\0') + std::string(23, '\xFF') + std::string(8, '\0')},
      {std::string(24, 'n'), std::string(24, 'n') + std::string(8, '\0')},
      {std::string(40, 'l'), std::string(31, 'l') + std::string(1, '\0')},  // cut to 31
  };
  for (const auto& c : cases) {
    ASSERT_EQ(lectpress({"in.txt", "out.pdb", c.name}).status, 0);
    std::string bytes = read_file(folder_ / "out.pdb");
    EXPECT_EQ(bytes.substr(0, 32), c.field) << c.name;
    EXPECT_EQ(bytes.substr(32, 4), std::string("\x00\x08\x00\x00", 4)) << c.name;
  }
}

TEST_F(Lectpress, RecordZeroDescribesTheStoredText) {
  // Record counts are the size rounded up to whole 4096-byte pieces: 4097 bytes need 2, 3 * 4096 +
  // 5 need 4, an empty text none.
  const struct {
    size_t size;
    uint16_t records;
  } cases[] = {{0, 0}, {1, 1}, {4096, 1}, {4097, 2}, {3 * 4096 + 5, 4}};
  for (const auto& c : cases) {
    std::string text = sample_text(c.size, static_cast<uint32_t>(c.size));
    palmdb::Database db = build(text);
    ASSERT_EQ(db.records.size(), 1u + c.records) << c.size;
    DocHeader header = doc_header(db);
    EXPECT_EQ(header.version, 2);
    EXPECT_EQ(header.text_length, c.size);
    EXPECT_EQ(header.records, c.records);
    EXPECT_EQ(header.record_size, 4096);
    EXPECT_EQ(stored_text(db), text) << c.size;
    // For four text records record 0 starts at 78 + 8 * 5 + 2 = 120.
    EXPECT_EQ(db.records[0].offset, 78u + 8 * (1 + c.records) + 2);
  }
}

TEST_F(Lectpress, ProgressLinePerTextRecord) {
  kit::Ran r;
  // 4097 bytes make a full first piece and a one-byte second piece.
  palmdb::Database db = build(sample_text(4097, 7), &r);
  ASSERT_EQ(db.records.size(), 3u);
  // Stored bytes times 100 over input bytes, rounded down; progress counts text records from 0,
  // though they are database records 1 and 2.
  size_t percent = db.records[1].data.size() * 100 / 4096;
  size_t last = db.records[2].data.size() * 100;
  EXPECT_EQ(r.err, "Writing record 0 4096 bytes (" + std::to_string(percent) +
                       "%)\nWriting record 1 1 bytes (" + std::to_string(last) + "%)\n");

  build("", &r);
  EXPECT_EQ(r.err, "");
}

TEST_F(Lectpress, ReadsTheInputAsText) {
  std::string lines;  // CR LF line ends, as every clipper writes them
  for (int n = 0; lines.size() < 9000; ++n) lines += "Line " + std::to_string(n) + " of news\r\n";
  std::string lf_lines = lines;
  std::erase(lf_lines, '\r');

  std::string with_nuls = "ab" + std::string(2, '\0') + "cd" + sample_text(4100, 3);
  std::string without_nuls = "abcd" + sample_text(4100, 3);

  // A 0x1A byte ends the text even with bytes after it, a CR not followed by LF is kept, and
  // dropped NULs must not leave a record short.
  const struct {
    const char* what;
    std::string file;
    std::string text;
  } cases[] = {
      {"CR LF", lines, lf_lines},
      {"NUL bytes", with_nuls, without_nuls},
      {"NUL at a piece's end", sample_text(4095, 4) + std::string(3, '\0') + "xyz",
       sample_text(4095, 4) + "xyz"},
      {"0x1A ends the text",
       "abc\x1A"
       "def",
       "abc"},
      {"lone CR", "a\rb\r", "a\rb\r"},
  };
  for (const auto& c : cases) {
    palmdb::Database db = build(c.file);
    DocHeader header = doc_header(db);
    EXPECT_EQ(header.text_length, c.text.size()) << c.what;
    EXPECT_EQ(header.records, db.records.size() - 1) << c.what;
    EXPECT_EQ(stored_text(db), c.text) << c.what;
  }
}

// The text-mode rules applied one byte at a time.
std::string as_stored(const std::string& file) {
  std::string text;
  // Stops at the first 0x1A, drops a CR only when the very next byte is LF, and drops every NUL;
  // in CR, NUL, NUL, NUL, LF the CR stays.
  for (size_t i = 0; i < file.size() && file[i] != '\x1A'; ++i) {
    if (file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n') continue;
    if (file[i] != '\0') text += file[i];
  }
  return text;
}

// The input is read in blocks: the rules hold where a block ends as anywhere else.
TEST_F(Lectpress, ReadsTheInputAsTextAcrossBlocks) {
  const size_t block = DocTextReader::kBlockSize;
  const std::string before = sample_text(block - 1, 8);  // the next byte ends a block
  std::string lines;                                     // CR LF line ends over several blocks
  for (int n = 0; lines.size() < 3 * block; ++n) lines += "Line " + std::to_string(n) + "\r\n";
  // Each case puts a decision at a block boundary: a CR whose LF lies in the next block, a CR with
  // nothing after it, or NUL runs longer than a block.
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"CR LF across blocks", before + "\r\n" + sample_text(5000, 9)},
      {"CR at a block's end", before + "\rx" + sample_text(5000, 9)},
      {"CR as the last byte", before + "\r"},
      {"CR, NULs across blocks, LF", before + "\r" + std::string(3, '\0') + "\nx"},
      {"0x1A in a block's middle", sample_text(block + 1000, 10) + "\x1A" + sample_text(9000, 11)},
      {"NUL run across blocks", sample_text(block - 10, 12) + std::string(2 * block, '\0') + "z"},
      {"CR LF lines", lines},
  };
  for (const auto& c : cases) {
    palmdb::Database db = build(c.file);
    const std::string text = as_stored(c.file);
    DocHeader header = doc_header(db);
    EXPECT_EQ(header.text_length, text.size()) << c.what;
    EXPECT_EQ(header.records, db.records.size() - 1) << c.what;
    // Ceiling division: 4097 stored bytes need (4097 + 4095) / 4096 = 2 records.
    EXPECT_EQ(header.records, (text.size() + 4095) / 4096) << c.what;
    EXPECT_EQ(stored_text(db), text) << c.what;
  }
}

TEST_F(Lectpress, FailuresLeaveNoDatabase) {
  // A folder named as the input or the output must be refused without creating anything.
  fs::create_directories(folder_ / "folder");
  write_file(folder_ / "in.txt", "some text");
  // Too few arguments and an unreadable input give 1; an uncreatable output gives 5 even with a
  // missing input, so the output is checked first.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string messages;
  } cases[] = {
      {{}, 1, "Usage: Lectpress <infile> <outfile> <dbname>\n"},
      {{"in.txt", "out.pdb"}, 1, "Usage: Lectpress <infile> <outfile> <dbname>\n"},
      {{"missing.txt", "out.pdb", "Name"}, 1, "ERROR: Can't read file missing.txt\n"},
      {{"folder", "out.pdb", "Name"}, 1, "ERROR: Can't read file folder\n"},
      {{"in.txt", "no\\such\\out.pdb", "Name"},
       5,
       "ERROR: Can't create database file no\\such\\out.pdb\n"},
      {{"missing.txt", "no/such/out.pdb", "Name"},
       5,
       "ERROR: Can't create database file no/such/out.pdb\n"},
      {{"in.txt", "folder", "Name"}, 5, "ERROR: Can't create database file folder\n"},
  };
  for (const auto& c : cases) {
    kit::Ran r = lectpress(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.err, c.messages);
    EXPECT_EQ(files(), (std::vector<std::string>{"folder", "in.txt"})) << r.err;
  }
}

TEST_F(Lectpress, WriteFailureLeavesNoDatabase) {
  // Big enough that the database outgrows the two-block size limit set below.
  write_file(folder_ / "in.txt", sample_text(40000, 5));
  // The file size limit makes writes fail instead of ending the program.
  kit::Ran r =
      run("/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 2; exec \"$0\" in.txt out.pdb Name", kTool},
          folder_);
  // sh passes kTool as $0, so exec replaces the shell with the tool and the status is the tool's
  // own.
  EXPECT_EQ(r.status, 5);
  // find rather than equality: progress lines for records already written may come first.
  EXPECT_NE(r.err.find("ERROR: Can't write to file out.pdb\n"), std::string::npos) << r.err;
  EXPECT_EQ(files(), std::vector<std::string>{"in.txt"});
}

TEST_F(Lectpress, ReplacesTheOutputInAnotherFolderWhole) {
  // The tool runs in work while the output lies in install; the old file is replaced and neither
  // folder may keep a temporary file.
  fs::create_directories(folder_ / "work");
  fs::create_directories(folder_ / "install");
  write_file(folder_ / "work" / "in.txt", sample_text(10000, 6));
  write_file(folder_ / "install" / "Daily_News.pdb", "an old database");
  kit::Ran r =
      run(kTool, {"in.txt", (folder_ / "install" / "Daily_News.pdb").string(), "Daily News"},
          folder_ / "work");
  ASSERT_EQ(r.status, 0) << r.err;
  palmdb::Database db;
  ASSERT_TRUE(palmdb::read_database((folder_ / "install" / "Daily_News.pdb").string(), db));
  EXPECT_EQ(db.header.name, "Daily News");
  EXPECT_EQ(stored_text(db), sample_text(10000, 6));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "install"), fs::directory_iterator()),
            1);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "work"), fs::directory_iterator()), 1);
}

// Reading a text of 65535 records takes long, so the refusal is shown with a smaller limit.
TEST_F(Lectpress, RefusesTextThatNeedsMoreRecordsThanTheDatabaseHolds) {
  EXPECT_EQ(kMaxTextRecords, 65534u);  // the 16-bit record count, less record 0
  // With a limit of 2, exactly 2 * 4096 bytes fit; one more byte needs a third record and is
  // refused with status 5.
  const struct {
    size_t size;
    int status;
    std::string messages;
  } cases[] = {
      {2 * 4096, 0, "Writing record 0 4096 bytes (20%)\nWriting record 1 4096 bytes (20%)\n"},
      {2 * 4096 + 1, 5, "ERROR: Text of in.txt needs more than 3 records\n"},
  };
  for (const auto& c : cases) {
    // Removed first, so a database left by the passing case can't hide one wrongly created by the
    // failing case.
    fs::remove(folder_ / "out.pdb");
    write_file(folder_ / "in.txt", std::string(c.size, 'a'));
    fs::path log = folder_ / "messages.log";
    // Messages go to a file so the exact text build_doc_database prints can be compared.
    std::FILE* messages = std::fopen(log.c_str(), "w");
    ASSERT_NE(messages, nullptr);
    DocBuild request;
    request.input = (folder_ / "in.txt").string();
    request.output = (folder_ / "out.pdb").string();
    request.max_text_records = 2;
    int status = build_doc_database(request, messages);
    std::fclose(messages);
    std::string text = read_file(log);
    fs::remove(log);
    EXPECT_EQ(status, c.status) << c.size;
    std::string shown = c.messages;
    // The error names the input path as given, the full path here, not in.txt.
    if (c.status != 0) shown.replace(shown.find("in.txt"), 6, request.input);
    EXPECT_EQ(text, shown);
    EXPECT_EQ(fs::exists(folder_ / "out.pdb"), c.status == 0);
    EXPECT_EQ(files().size(), c.status == 0 ? 2u : 1u);
  }
}

}  // namespace
}  // namespace lectpress
