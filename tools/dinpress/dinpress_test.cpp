// Dinpress.exe run as a real process on real lists in a temporary folder: database bytes,
// console text, file naming and the refusals.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/kit/file_bytes.h"
#include "tests/kit/run_program.h"
#include "tests/kit/temp_folder.h"
#include "tools/palmdb/palm_database.h"

namespace {

namespace fs = std::filesystem;

// The banner, usage, prompts and closing line are spelled out again here rather than taken from
// messages.h, so the test checks the console text itself.
const std::string kBanner =
    "Dinpress v3.41C\n\n   Restaurant database creation utility\n"
    "   accompanying Dinora for the 3Com PalmPilot.\n\n";
const std::string kUsage = "   Usage: Dinpress <input text file> <output database name>\n";
// Both prompts as they appear together in the output: the answers come from standard input and
// never show in standard output, so nothing comes between them.
const std::string kPrompts =
    "Enter Name of Source text file (e.g. City.TXT)-> "
    "\nEnter Database name appearing on Pilot (e.g. Chicago) -> ";
const std::string kClosing = "Done.  Choose 'Quit' from the 'File' menu to exit.\n";

// High byte first: be16(0x0102) gives the bytes 01 02, and be32 puts its high half first in the
// same way.
std::string be16(uint16_t value) {
  return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

std::string be32(uint32_t value) {
  return be16(value >> 16) + be16(value & 0xFFFF);
}

// A restaurant database as the format lays it out, built here by hand from its parts.
std::string expected_database(const std::string& stored_name,
                              const std::vector<std::string>& records) {
  // The name field is 32 bytes, zero-filled after the stored name.
  std::string out = stored_name;
  out.resize(32, '\0');
  // The writer's fixed header values, compared byte for byte.
  out += be16(8) + be16(0) + be32(867745189) + be32(867745189) + be32(867745189) + be32(1);
  // Type "Data" and creator "DnRa" as build_database sets them, then the record count; the header
  // is 78 bytes in all.
  out += be32(0) + be32(0) + "DataDnRa" + be32(0) + be32(0) + be16(records.size());
  // The first record starts after the header, an 8-byte entry per record and 2 zero bytes: with 4
  // records, 78 + 32 + 2 = 112.
  uint32_t offset = 78 + 8 * records.size() + 2;
  for (const std::string& record : records) {
    // Each entry holds its record's offset and four zero bytes; the offset then moves on by that
    // record's length.
    out += be32(offset) + be32(0);
    offset += record.size();
  }
  // The two zero bytes the + 2 above makes room for.
  out += std::string(2, '\0');
  for (const std::string& record : records) out += record;
  return out;
}

// The two masks, big-endian, then the name and notes as the caller gives them, NULs included.
std::string entry(uint16_t type_mask, uint16_t attribute_mask, const std::string& rest) {
  return be16(type_mask) + be16(attribute_mask) + rest;
}

class Dinpress : public ::testing::Test {
 protected:
  void write_list(const std::string& bytes, const char* name = "list.txt") {
    kit::write_file(folder_ / name, bytes);
  }

  // Runs the tool in the test folder under the name `own_name`, with `answers` on its
  // standard input; gives its standard output.
  std::string run(const std::vector<std::string>& arguments, const std::string& answers = "",
                  const std::string& own_name = "Dinpress.exe") {
    // The own name goes first as argv[0]; it decides whether the closing line is printed.
    std::vector<std::string> argv = {own_name};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The built program runs in the test folder, so relative list names and the written database
    // stay inside it.
    kit::Ran ran =
        kit::run_program(argv, {.folder = folder_,
                                .input = answers,
                                .program = std::string(PELLIVER_BASE) + "/tools/Dinpress.exe"});
    // The tool always exits 0, so any other status fails the test, with standard error shown.
    EXPECT_EQ(ran.status, 0) << ran.err;
    return ran.out;
  }

  std::vector<std::string> files() const { return kit::folder_names(folder_); }

  std::string database(const char* name) const { return kit::read_file(folder_ / name); }

  kit::TempFolder temp_;
  fs::path folder_ = temp_.path();
};

// What the restaurant clipper writes, with custom labels that hold blanks and one that is
// too long.
TEST_F(Dinpress, ListWithCommentsAndLabelBlockGivesExactBytes) {
  // The four leading # lines are comments and skipped; the line after the 17 labels goes into the
  // label record; the first name's trailing tab and \x01 are stripped; the last # line, coming
  // inside an entry, is kept as a note.
  write_list(
      "#\r\n# Dinora Restaurant File\r\n# Created by Pelliver Dining Plug-In Module\r\n#\r\n"
      "# NumRecords: 3\r\n"
      "Custom Labels\r\n"
      "Mediterranean\r\nHot Dogs\r\nThai\r\nUnused\r\nUnused\r\nUnused\r\nUnused\r\nUnused\r\n"
      "Unused\r\nUnused\r\nUnused\r\nUnused\r\n"
      "Fast\r\nCheap\r\nNice\r\nTake Out Only\r\nBeen\r\n"
      "Listings from the guide\r\n"
      ">>>\r\nCaf\xE9 Roma\t\x01\r\n\tMediterranea\r\n\r\nFine food.\r\n\r\nOpen late\r\n"
      ">>>\r\nFrank's\r\n\tHOT_DOGS\r\ntake_out been\r\n"
      ">>>\r\nBangkok\r\n\tThai\r\ncheap\r\n# not a comment\r\n");
  // Four records, the label record and three entries: 78 + 4 * 8 + 2 + 162 + 36 + 12 + 28 = 350.
  // No closing line, since the own name ends in .exe.
  EXPECT_EQ(run({"list.txt", "Chicago"}),
            kBanner + "   4 Records written.\n   Database size 350 bytes.\n");
  // Custom labels are cut to their lengths: "Mediterranean" to 12 characters, "Take Out Only" to
  // 8.
  std::string labels = std::string(4, '\0') + std::string("Custom Labels\0", 14) +
                       std::string("Mediterranea\0Hot Dogs\0Thai\0", 27);
  for (int i = 0; i < 9; ++i) labels += std::string("Unused\0", 7);
  labels += std::string("Fast\0Cheap\0Nice\0Take Out\0Been\0Listings from the guide\0", 54);
  // Masks follow the custom labels: "\tMediterranea" sets category bit 0, "HOT_DOGS" bit 1,
  // "take_out been" attribute bits 3 and 4; Frank's has no notes and ends on the name's own NUL.
  EXPECT_EQ(
      database("Chicago.PDB"),
      expected_database(
          "Chicago",
          {labels, entry(1 << 0, 0, std::string("Caf\xE9 Roma\0Fine food.\n\nOpen late\0", 32)),
           entry(1 << 1, 1 << 3 | 1 << 4, std::string("Frank's\0", 8)),
           entry(1 << 2, 1 << 1, std::string("Bangkok\0# not a comment\0", 24))}));
  // Only the list and the new database are in the folder, the name given ".PDB".
  EXPECT_EQ(files(), (std::vector<std::string>{"Chicago.PDB", "list.txt"}));
}

TEST_F(Dinpress, ListWithoutLabelBlockUsesDefaultLabels) {
  // No label block, so default labels apply and no label record is written; a single ">" separates
  // entries, and the \x1A after Nowhere ends the file, so Lost is never read.
  write_list(
      "Casa Lupe\nMexican cheap\nMexican cheap\nTacos.\n"
      ">\nSiam\nTHAI\nfast card\n"
      ">\nNowhere\nnothing known\n\n\n\x1A"
      ">\nLost\nThai\n\n");
  // An own name without .exe gets the closing line.
  std::string output = run({"list.txt", "Town"}, "", "Dinpress");
  EXPECT_EQ(output, kBanner +
                        "Error on line 11: Entry Nowhere has no valid type keywords.\n"
                        "   3 Records written.\n   Database size 147 bytes.\n" +
                        kClosing);
  palmdb::Database db;
  ASSERT_TRUE(palmdb::read_database((folder_ / "Town.PDB").string(), db));
  EXPECT_EQ(db.header.name, "Town");
  ASSERT_EQ(db.records.size(), 3u);
  // Mexican is category bit 8 and cheap attribute bit 1; each line is matched only against its own
  // labels.
  EXPECT_EQ(db.records[0].data, entry(1 << 8, 1 << 1, std::string("Casa Lupe\0Tacos.\0", 17)));
  // THAI sets Thai, bit 10; "fast card" sets Fast (bit 0) and Card (bit 4).
  EXPECT_EQ(db.records[1].data, entry(1 << 10, 1 << 0 | 1 << 4, std::string("Siam\0", 5)));
  // One empty note line: its line end becomes the closing NUL.
  EXPECT_EQ(db.records[2].data, entry(0, 0, std::string("Nowhere\0\0", 9)));
}

TEST_F(Dinpress, EntryWithoutCategoryIsReportedWithItsTypeLineNumber) {
  write_list("# one\n# two\nFirst Place\nItalian\n\nGood pasta.\n>>>\nSecond Place\nSeafood\n\n");
  // Size: 78 + 16 + 2 + 28 + 17 = 141.
  EXPECT_EQ(run({"list.txt", "Chicago"}),
            kBanner +
                "Error on line 9: Entry Second Place has no valid type keywords.\n"
                "   2 Records written.\n   Database size 141 bytes.\n");
  palmdb::Database db;
  ASSERT_TRUE(palmdb::read_database((folder_ / "Chicago.PDB").string(), db));
  ASSERT_EQ(db.records.size(), 2u);
  // The entry without a category is still written, both masks zero.
  EXPECT_EQ(db.records[1].data, entry(0, 0, std::string("Second Place\0", 13)));
}

// Lines longer than their buffer are read as several lines, each counted.
TEST_F(Dinpress, LongLinesAreReadInPieces) {
  // 250 characters are more than the 198 a short buffer holds, 2500 more than the 1998 of a long
  // one.
  std::string name(250, 'n');
  std::string note(2500, 'o');
  write_list(name + "\r\nThai\r\n\r\n" + note + "\r\n");
  EXPECT_EQ(run({"list.txt", "Long"}), kBanner + "Error on line 2: Entry " + std::string(198, 'n') +
                                           " has no valid type keywords.\n   1 Records written.\n"
                                           "   Database size 2794 bytes.\n");
  palmdb::Database db;
  ASSERT_TRUE(palmdb::read_database((folder_ / "Long.PDB").string(), db));
  ASSERT_EQ(db.records.size(), 1u);
  // The name's rest was the type line, the real type line the attribute line, and the
  // empty line and the note's two pieces the notes.
  EXPECT_EQ(db.records[0].data, entry(0, 0,
                                      std::string(198, 'n') + '\0' + "\n" + std::string(1998, 'o') +
                                          "\n" + std::string(502, 'o') + '\0'));
}

TEST_F(Dinpress, OutputFileNaming) {
  write_list("Joe's\nAmerican\n\n");
  // 40 characters, cut to 29 in the header; the third argument in its case is not used.
  const std::string forty = "A Very Long Database Name For The Guide.";
  const struct {
    std::vector<std::string> arguments;
    std::string answers, file, stored;
  } cases[] = {
      {{"list.txt", "Chicago"}, "", "Chicago.PDB", "Chicago"},
      {{"list.txt", "Chicago.pdb"}, "", "Chicago.pdb", "Chicago.pdb"},
      {{}, "list.txt\nChicago.PDB\n", "Chicago.PDB", "Chicago"},
      {{}, "list.txt\r\nChicago\r\n", "Chicago.PDB", "Chicago"},
      {{"list.txt", forty, "ignored"}, "", forty + ".PDB", forty.substr(0, 29)},
  };
  for (const auto& c : cases) {
    std::string output = run(c.arguments, c.answers);
    std::string prompts = c.arguments.empty() ? kPrompts : "";
    // Every case writes the one Joe's record, 88 + 4 + 6 = 98 bytes; the prompts appear only when
    // no arguments were given.
    EXPECT_EQ(output, kBanner + prompts + "   1 Records written.\n   Database size 98 bytes.\n");
    palmdb::Database db;
    ASSERT_TRUE(palmdb::read_database((folder_ / c.file).string(), db)) << c.file;
    std::string field = c.stored;
    field.resize(32, '\0');
    // name_fill is the whole 32-byte field, so the zero fill after the name is checked too.
    EXPECT_EQ(std::string(db.header.name_fill.begin(), db.header.name_fill.end()), field);
    // Removed so each case starts with only the list in the folder.
    fs::remove(folder_ / c.file);
  }
  EXPECT_EQ(files(), std::vector<std::string>{"list.txt"});
}

TEST_F(Dinpress, UsageAndRefusalsCreateNothing) {
  write_list("Joe's\nAmerican\n\n");
  // "-?" asks through its second character, "?" asks even with both names given, and one argument
  // alone shows the usage; "Dinpress.EXE" counts as .exe, but ".exe" is too short and gets the
  // closing line; a folder can't be read, and a missing folder makes the write fail.
  const struct {
    std::vector<std::string> arguments;
    std::string own_name, output;
  } cases[] = {
      {{"-?"}, "Dinpress.exe", kBanner + kUsage},
      {{"?", "list.txt", "Chicago"}, "Dinpress", kBanner + kUsage + kClosing},
      {{"list.txt"}, "Dinpress.EXE", kBanner + kUsage},
      {{"list.txt"}, ".exe", kBanner + kUsage + kClosing},
      {{"missing.txt", "Chicago"}, "Dinpress.exe", kBanner + "Can't read file missing.txt\n"},
      {{".", "Chicago"}, "Dinpress.exe", kBanner + "Can't read file .\n"},
      {{"list.txt", "no/such/Chicago"},
       "dinpress",
       kBanner + "Can't write file no/such/Chicago.PDB\n" + kClosing},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.arguments, "", c.own_name), c.output);
    // No refusal leaves a file behind.
    EXPECT_EQ(files(), std::vector<std::string>{"list.txt"});
  }
}

// More separator lines than entries: only the records that exist are written, and the
// count and every list entry fit the data.
TEST_F(Dinpress, SeparatorsWithoutEntriesGiveNoRecords) {
  // The categories are a to e, ">>>", then g to l; the attributes are m to q.
  std::string labels;
  // One label per letter, the sixth a separator line that is taken as a label.
  for (int i = 0; i < 17; ++i)
    labels += (i == 5 ? std::string(">>>") : std::string(1, 'a' + i)) + "\n";
  // A trailing ">>>" gives no record; "note" after the labels is a block line; a list with only a
  // comment, or an empty one, gives no records at all.
  const struct {
    std::string list;
    size_t records;
  } cases[] = {
      {"Custom Labels\n" + labels + ">>>\nA\na\n\n>>>\n", 2},
      {"Custom Labels\n" + labels + "note\n>>>\nA\na\n\n>>>\n", 2},
      {"A\nAmerican\n\n>>>\n", 1},
      {"# only a comment\n", 0},
      {"", 0},
  };
  for (const auto& c : cases) {
    write_list(c.list);
    std::string output = run({"list.txt", "Few"});
    EXPECT_NE(output.find("   " + std::to_string(c.records) + " Records written.\n"),
              std::string::npos)
        << output;
    palmdb::Database db;
    ASSERT_TRUE(palmdb::read_database((folder_ / "Few.PDB").string(), db)) << c.list;
    EXPECT_EQ(db.records.size(), c.records) << c.list;
    // With a label record first, the last record is entry A, its type line "a" matching category
    // bit 0.
    if (c.records > 1) {
      EXPECT_EQ(db.records.back().data, entry(1, 0, std::string("A\0", 2)));
    }
  }
}

TEST_F(Dinpress, AtMost65535Records) {
  // A first entry plus 65534 more makes 65535 records: 78 + 8 * 65535 + 2 + 6 * 65535 = 917570.
  std::string entries;
  for (int i = 1; i < 65535; ++i) entries += ">\nx\nThai\n\n";
  write_list("x\nThai\n\n" + entries);
  EXPECT_EQ(run({"list.txt", "Full"}),
            kBanner + "   65535 Records written.\n   Database size 917570 bytes.\n");

  // One more entry makes 65536; the earlier Over.PDB must stay as it was, since the count is
  // checked before the writer opens anything.
  write_list("x\nThai\n\n" + entries + ">\nx\nThai\n\n");
  kit::write_file(folder_ / "Over.PDB", "earlier database");
  EXPECT_EQ(run({"list.txt", "Over"}),
            kBanner +
                "Can't write file Over.PDB: the list gives 65536 records, a database "
                "holds at most 65535.\n");
  EXPECT_EQ(files(), (std::vector<std::string>{"Full.PDB", "Over.PDB", "list.txt"}));
  EXPECT_EQ(database("Over.PDB"), "earlier database");
}

// A database the disk refuses is reported and leaves no file, not even part of one.
TEST_F(Dinpress, WriteFailureLeavesNoDatabase) {
  std::string entries;
  // Four hundred entries give a database larger than the limit set below.
  for (int i = 0; i < 400; ++i) entries += ">\nRestaurant " + std::to_string(i) + "\nThai\n\n";
  write_list("x\nThai\n\n" + entries);
  // The file size limit makes writes fail instead of ending the program.
  kit::Ran ran =
      kit::run_program({"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 2; exec \"$0\" list.txt Small",
                        std::string(PELLIVER_BASE) + "/tools/Dinpress.exe"},
                       {.folder = folder_});
  // The report stops at the failure, with no record count and no size.
  EXPECT_EQ(ran.out, kBanner + "Can't write file Small.PDB\n");
  // No Small.PDB, not even the part written before the limit.
  EXPECT_EQ(files(), std::vector<std::string>{"list.txt"});
}

}  // namespace
