// Tabpress.exe run as a real process on real files: the exact bytes of a small folio, the
// Doc fields and the decoded table text, the source kept unchanged after the text records,
// and that failures leave no database.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/kit/file_bytes.h"
#include "tests/kit/run_program.h"
#include "tests/kit/temp_folder.h"
#include "tools/lectpress/doc_decode.h"
#include "tools/palmdb/database_reader.h"
#include "tools/tabpress/tabpress.h"

namespace tabpress {
namespace {

namespace fs = std::filesystem;

using kit::read_file;
using kit::write_file;

const std::string kTool = std::string(PELLIVER_BASE) + "/tools/Tabpress.exe";

// Runs the tool with `args` in `folder`.
kit::Ran tabpress(const std::vector<std::string>& args, const fs::path& folder) {
  std::vector<std::string> argv{kTool};
  argv.insert(argv.end(), args.begin(), args.end());
  return kit::run_program(argv, {.folder = folder});
}

uint32_t u16(const std::string& bytes, size_t at) {
  return static_cast<uint8_t>(bytes.at(at)) << 8 | static_cast<uint8_t>(bytes.at(at + 1));
}
uint32_t u32(const std::string& bytes, size_t at) {
  return u16(bytes, at) << 16 | u16(bytes, at + 2);
}

// What a Doc reader sees: record 0's length and count, and the text records decoded.
struct DocView {
  uint32_t text_length = 0;
  uint32_t text_records = 0;
  std::string text;
  std::string source;  // the records after the text records, joined
};

DocView view(const fs::path& path) {
  palmdb::Database db;
  EXPECT_TRUE(palmdb::read_database(path.string(), db));
  DocView doc;
  if (db.records.empty()) return doc;
  const std::string& zero = db.records[0].data;
  EXPECT_EQ(zero.size(), 16u);
  EXPECT_EQ(u16(zero, 0), 2u);      // compressed
  EXPECT_EQ(u16(zero, 10), 4096u);  // record size
  doc.text_length = u32(zero, 4);
  doc.text_records = u16(zero, 8);
  for (size_t i = 1; i < db.records.size(); ++i) {
    const std::string& data = db.records[i].data;
    if (i > doc.text_records) {
      doc.source += data;
      continue;
    }
    auto piece =
        lectpress::doc_decode({reinterpret_cast<const uint8_t*>(data.data()), data.size()});
    EXPECT_TRUE(piece.has_value()) << "record " << i;
    if (piece) doc.text.append(piece->begin(), piece->end());
  }
  return doc;
}

TEST(Tabpress, BuildsTheExactBytes) {
  kit::TempFolder folder;
  const std::string source = "LABEL\r\n\tTEXT \" T \"\r\n";
  write_file(folder / "folio.tmp", source);
  kit::Ran run = tabpress({"folio.tmp", "out.pdb", "My Folio"}, folder.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "");

  std::string expected("My Folio\0", 9);
  expected += std::string(15, '\xFF') + std::string(8, '\0');      // rest of the name field
  expected += std::string("\x00\x08\x00\x00", 4);                  // attributes, version
  expected += "\x33\xB8\xBD\xA5\x33\xB8\xBD\xA5\x33\xB8\xBD\xA5";  // the three dates
  expected += std::string("\x00\x00\x00\x01", 4);                  // modification number
  expected += std::string(8, '\0');                                // app info, sort info
  expected += "TEXtREAd";
  expected += std::string(8, '\0');                        // unique ID seed, next list
  expected += std::string("\x00\x03", 2);                  // three records
  expected += std::string("\x00\x00\x00\x68\0\0\0\0", 8);  // record 0 at 104
  expected += std::string("\x00\x00\x00\x78\0\0\0\0", 8);  // the text at 120
  expected += std::string("\x00\x00\x00\x7A\0\0\0\0", 8);  // the source at 122
  expected += std::string(2, '\0');                        // gap
  // Version 2, 2 bytes of text in 1 record of up to 4096, reading position 0.
  expected += std::string("\x00\x02\x00\x00\x00\x00\x00\x02\x00\x01\x10\x00\0\0\0\0", 16);
  expected += "T\n";
  expected += source;
  EXPECT_EQ(read_file(folder / "out.pdb"), expected);
}

// A folio source of each writer, built into a database in another folder, as the agent
// builds it.
TEST(Tabpress, FoliosOfBothWritersShowTheirTables) {
  std::string rows;
  for (int n = 1; n <= 400; ++n) {
    rows += "\t\"<$FONT=1>" + std::to_string(n) + "</$FONT>\" \"Item " + std::to_string(n) +
            "\" \"" + std::to_string(n * 7) + "\"\r\n";
  }
  std::string table;
  for (int n = 1; n <= 400; ++n) {
    std::string number = std::to_string(n);
    std::string item = "Item " + number;
    table += number + std::string(3 - number.size(), ' ') + " | " + item +
             std::string(8 - item.size(), ' ') + " | " + std::to_string(n * 7) + "\n";
    if (n < 400) table += "\n";
  }
  const struct {
    const char* what;
    std::string source;
    std::string text;
  } cases[] = {
      {"spreadsheet converter",
       "LABEL\r\n\tX\t1\r\n\tSTYLE\tINVERTED\t\r\n\tTEXT \" Sheet \"\"1\"\" \"\r\n"
       "# Routines:\r\nWINDOW \r\n\tTEXT\r\n\t\t\"Scroll: Up/Down/Addr/ToDo \"\r\n"
       "TRES tabletext\r\n  TEXT\r\n" +
           rows +
           "\t\r\nWINDOW\r\n\tTABS\t15 80 340\r\n\tSTYLE BUTTON_SCROLL_K\r\n"
           "\tTEXT @tabletext\r\n\tTABS 20 36 80 ",
       "Sheet \"1\"\n\n" + table},
      {"quote clipper",
       "LABEL Title\r\n\tTEXT \" Stock Quotes \"\r\nWINDOW\r\n\tX 2\r\n\th 109\r\n"
       "\tTABS 37 82 127 172 217 262 327\r\n\tTEXT\r\n"
       "\t\"<$font=1>TICKER</$font>\" \"<$font=1>HIGH\tLOW</$font>\" \r\n"
       "\"ABC\" \"13.00 12.10\" \r\n\r\n\"XYZ\" \"3.2\" \r\n",
       "Stock Quotes\n\nTICKER | HIGH LOW\n\nABC    | 13.00 12.10\n\nXYZ    | 3.2\n"},
  };
  for (const auto& c : cases) {
    kit::TempFolder folder;
    fs::create_directories(folder / "install");
    fs::create_directories(folder / "work");
    write_file(folder / "work/csvout.tmp", c.source);
    write_file(folder / "install/Sheet.pdb", "an old database");
    kit::Ran run = tabpress({"csvout.tmp", (folder / "install/Sheet.pdb").string(), "Sheet", ""},
                            folder / "work");
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(run.err, "") << c.what;
    DocView doc = view(folder / "install/Sheet.pdb");
    EXPECT_EQ(doc.text, c.text) << c.what;
    EXPECT_EQ(doc.text_length, c.text.size()) << c.what;
    EXPECT_EQ(doc.text_records, (c.text.size() + 4095) / 4096) << c.what;
    EXPECT_EQ(doc.source, c.source) << c.what;
    EXPECT_EQ(kit::folder_names(folder / "install"), std::vector<std::string>{"Sheet.pdb"});
    EXPECT_EQ(kit::folder_names(folder / "work"), std::vector<std::string>{"csvout.tmp"});
  }
}

TEST(Tabpress, NameAndSourceRecords) {
  const struct {
    std::string name;
    size_t source_size;
    std::vector<size_t> source_records;  // the sizes of the records after the text
  } cases[] = {
      {"", 0, {0}},
      {std::string(31, 'n'), 10, {10}},
      {std::string(40, 'l'), kMaxSourceRecord, {kMaxSourceRecord}},
      {"Big", kMaxSourceRecord + 1, {kMaxSourceRecord, 1}},
  };
  for (const auto& c : cases) {
    kit::TempFolder folder;
    std::string source(c.source_size, 'x');
    write_file(folder / "in.tmp", source);
    ASSERT_EQ(tabpress({"in.tmp", "out.pdb", c.name}, folder.path()).status, 0);
    palmdb::Database db;
    ASSERT_TRUE(palmdb::read_database((folder / "out.pdb").string(), db));
    std::string cut = c.name.substr(0, 31);
    EXPECT_EQ(db.header.name, cut);
    DocView doc = view(folder / "out.pdb");
    EXPECT_EQ(doc.text, cut + "\n");  // no label: the name is the title
    std::vector<size_t> sizes;
    for (size_t i = 1 + doc.text_records; i < db.records.size(); ++i) {
      sizes.push_back(db.records[i].data.size());
    }
    EXPECT_EQ(sizes, c.source_records) << c.name;
    EXPECT_EQ(doc.source, source);
  }
}

TEST(Tabpress, FailuresLeaveNoDatabase) {
  kit::TempFolder folder;
  write_file(folder / "in.tmp", "LABEL\n");
  fs::create_directories(folder / "tools");
  fs::create_directories(folder / "work");
  write_file(folder / "tools/Old.pdb", "an old database");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string messages;
  } cases[] = {
      {{}, 1, "Usage: Tabpress <infile> <outfile> <dbname>\n"},
      {{"in.tmp", "out.pdb"}, 1, "Usage: Tabpress <infile> <outfile> <dbname>\n"},
      {{"missing.tmp", "out.pdb", "Name"}, 1, "ERROR: Can't read file missing.tmp\n"},
      {{"missing.tmp", "tools/Old.pdb", "Name"}, 1, "ERROR: Can't read file missing.tmp\n"},
      {{"work", "out.pdb", "Name"}, 1, "ERROR: Can't read file work\n"},
      {{"in.tmp", "no\\such\\out.pdb", "Name"},
       5,
       "ERROR: Can't create database file no\\such\\out.pdb\n"},
      {{"in.tmp", "work", "Name"}, 5, "ERROR: Can't create database file work\n"},
  };
  for (const auto& c : cases) {
    std::string shown = c.args.empty() ? "(none)" : c.args[0];
    kit::Ran run = tabpress(c.args, folder.path());
    EXPECT_EQ(run.status, c.status) << shown;
    EXPECT_EQ(run.err, c.messages) << shown;
    EXPECT_EQ(kit::folder_names(folder.path()),
              (std::vector<std::string>{"in.tmp", "tools", "work"}))
        << shown;
    EXPECT_TRUE(fs::is_empty(folder / "work"));
  }
  EXPECT_EQ(read_file(folder / "tools/Old.pdb"), "an old database");
}

// A source of 65535 records' worth takes long to build, so the refusal is shown with a
// smaller limit.
TEST(Tabpress, RefusesAFolioThatNeedsMoreRecordsThanTheDatabaseHolds) {
  kit::TempFolder folder;
  const std::string in = (folder / "in.tmp").string();
  const std::string out = (folder / "out.pdb").string();
  // The title and 4095 more bytes: one text record, then the source in one record.
  write_file(in, "LABEL\n\tTEXT \"" + std::string(4094, 't') + "\"\n");
  for (uint32_t limit : {3u, 2u}) {
    fs::remove(out);
    FolioBuild build{in, out, "Name", limit};
    std::FILE* messages = std::fopen((folder / "messages.log").c_str(), "w");
    ASSERT_NE(messages, nullptr);
    int status = build_folio_database(build, messages);
    ASSERT_EQ(std::fclose(messages), 0);
    EXPECT_EQ(status, limit == 3 ? 0 : 5);
    EXPECT_EQ(read_file(folder / "messages.log"),
              limit == 3 ? "" : "ERROR: Folio of " + in + " needs more than 2 records\n");
    EXPECT_EQ(fs::exists(out), limit == 3);
  }
}

}  // namespace
}  // namespace tabpress
