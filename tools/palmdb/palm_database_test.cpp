// Round trips through the database writer and reader, the header bytes, and the
// all-or-nothing appearance of the output file.
#include "tools/palmdb/palm_database.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"

namespace palmdb {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder, so counting its entries shows whether a writer left its
// temporary file behind.
class PalmDatabase : public ::testing::Test {
 protected:
  std::string path(const char* name) const { return folder_ / name; }
  // Counts every name in the folder, files and folders alike; the tests compare it with the
  // outputs they expect, so one extra name means a leftover temporary file.
  size_t files_in_folder() const { return kit::folder_names(folder_.path()).size(); }

  kit::TempFolder folder_;
};

using kit::read_file;

// Only name, type and creator are set; every other field keeps the default that the header byte
// test spells out.
DatabaseHeader sample_header() {
  DatabaseHeader header;
  header.name = "Chicago";
  header.type = "Data";
  header.creator = "DnRa";
  return header;
}

// The fields add up to the 78-byte header: 32 name bytes (7 letters plus 25 NULs), 4 attribute and
// version bytes, 12 date bytes, 4 modification number bytes, 8 info bytes, 8 type and creator
// bytes, 8 seed and list bytes, and 2 count bytes, where 0x0102 becomes 01 02.
TEST(DatabaseHeaderBytes, FieldsAreBigEndianAtTheirOffsets) {
  std::string expected("Chicago", 7);
  expected.append(25, '\0');
  expected += std::string("\x00\x08\x00\x00", 4);  // attributes, version
  expected += std::string("\x33\xB8\xBD\xA5", 4);  // creation date
  expected += std::string("\x33\xB8\xBD\xA5", 4);  // modification date
  expected += std::string("\x33\xB8\xBD\xA5", 4);  // last backup date
  expected += std::string("\x00\x00\x00\x01", 4);  // modification number
  expected += std::string(8, '\0');                // app info, sort info
  expected += "DataDnRa";
  expected += std::string(8, '\0');        // seed, next list
  expected += std::string("\x01\x02", 2);  // record count
  EXPECT_EQ(encode_header(sample_header(), 0x0102), expected);
}

// The 10-letter name takes bytes 0 to 9 and its NUL byte 10; bytes 11 to 23 show the 0xFF fill,
// and bytes 24 to 31 show the zeroed fill. A 40-letter name keeps 31 letters so that the NUL still
// fits.
TEST(DatabaseHeaderBytes, NameFillShowsAfterTheNulAndLongNamesAreCut) {
  DatabaseHeader header = sample_header();
  header.name_fill.fill(0);
  std::fill_n(header.name_fill.begin(), 24, 0xFF);
  header.name = "0123456789";
  std::string field = encode_header(header, 0).substr(0, kNameFieldSize);
  EXPECT_EQ(field,
            "0123456789" + std::string(1, '\0') + std::string(13, '\xFF') + std::string(8, '\0'));

  header.name = std::string(40, 'x');
  field = encode_header(header, 0).substr(0, kNameFieldSize);
  EXPECT_EQ(field, std::string(31, 'x') + std::string(1, '\0'));
}

// Offsets: 78 + 3 * 8 + 2 = 104 (0x68) for the first record; 104 + 16 = 120 (0x78) for the second;
// the second is empty, so the third also starts at 120. Each entry is a 4-byte offset, an
// attribute byte and a 3-byte id (0x40 AB CD EF). The fourth add_record fails because only 3 were
// announced.
TEST_F(PalmDatabase, WrittenRecordsReadBackWithTheirEntries) {
  std::string out = path("round.pdb");
  {
    DatabaseWriter writer;
    ASSERT_TRUE(writer.open(out, sample_header(), 3));
    ASSERT_TRUE(writer.add_record(std::string(16, 'a')));
    ASSERT_TRUE(writer.add_record("", 0x40, 0xABCDEF));
    ASSERT_TRUE(writer.add_record(std::string("b\0c", 3)));
    EXPECT_FALSE(writer.add_record("one too many"));
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(writer.size(), 78u + 3 * 8 + 2 + 16 + 3);
  }
  std::string bytes = read_file(out);
  EXPECT_EQ(bytes.size(), 78u + 3 * 8 + 2 + 16 + 3);
  EXPECT_EQ(bytes.substr(78, 24), std::string("\x00\x00\x00\x68\x00\x00\x00\x00"
                                              "\x00\x00\x00\x78\x40\xAB\xCD\xEF"
                                              "\x00\x00\x00\x78\x00\x00\x00\x00",
                                              24));
  Database db;
  ASSERT_TRUE(read_database(out, db));
  EXPECT_EQ(encode_header(db.header, 3), encode_header(sample_header(), 3));
  EXPECT_EQ(db.gap, std::string(2, '\0'));
  ASSERT_EQ(db.records.size(), 3u);
  EXPECT_EQ(db.records[0].offset, 104u);
  EXPECT_EQ(db.records[0].data, std::string(16, 'a'));
  EXPECT_EQ(db.records[1].data, "");
  EXPECT_EQ(db.records[1].attributes, 0x40);
  EXPECT_EQ(db.records[1].unique_id, 0xABCDEFu);
  EXPECT_EQ(db.records[2].data, std::string("b\0c", 3));
  // After commit the temporary file is gone and only the output remains.
  EXPECT_EQ(files_in_folder(), 1u);
}

// With 2 entries the data starts at 78 + 16 + 2 = 96, and the 16-byte first record moves the
// second to 112.
TEST_F(PalmDatabase, TwoRecordsStartAt96And112) {
  std::string out = path("doc.pdb");
  DatabaseWriter writer;
  ASSERT_TRUE(writer.open(out, sample_header(), 2));
  ASSERT_TRUE(writer.add_record(std::string(16, '\0')));
  ASSERT_TRUE(writer.add_record("text"));
  ASSERT_TRUE(writer.commit());
  Database db;
  ASSERT_TRUE(read_database(out, db));
  ASSERT_EQ(db.records.size(), 2u);
  EXPECT_EQ(db.records[0].offset, 96u);
  EXPECT_EQ(db.records[1].offset, 112u);
}

// A writer opened for more records than it gets, with its first record filled in last,
// writes the same bytes as one told the exact count and content from the start.
TEST_F(PalmDatabase, ShrunkAndRewrittenDatabaseEqualsAnExactOne) {
  const std::string big(70000, 'x');  // more than one block to move
  {
    DatabaseWriter writer;
    ASSERT_TRUE(writer.open(path("exact.pdb"), sample_header(), 3));
    ASSERT_TRUE(writer.add_record("head"));
    ASSERT_TRUE(writer.add_record(big, 0x40, 7));
    ASSERT_TRUE(writer.add_record("tail"));
    ASSERT_TRUE(writer.commit());
  }
  DatabaseWriter writer;
  // Nine announced entries put the data at 78 + 72 + 2 = 152 instead of 104, so shrink_to_added
  // must move every byte down by 48 and rewrite the offsets to match the exact file.
  ASSERT_TRUE(writer.open(path("bound.pdb"), sample_header(), 9));
  ASSERT_TRUE(writer.add_record("????"));
  ASSERT_TRUE(writer.add_record(big, 0x40, 7));
  ASSERT_TRUE(writer.add_record("tail"));
  // A rewrite with a different size fails, and so does one for index 3, which has not been added.
  EXPECT_FALSE(writer.rewrite_record(0, "longer"));
  EXPECT_FALSE(writer.rewrite_record(3, "head"));
  ASSERT_TRUE(writer.rewrite_record(0, "head"));
  ASSERT_TRUE(writer.shrink_to_added());
  ASSERT_TRUE(writer.commit());
  EXPECT_EQ(read_file(path("bound.pdb")), read_file(path("exact.pdb")));
}

TEST_F(PalmDatabase, OutputAppearsOnlyOnCommit) {
  std::string out = path("keep.pdb");
  kit::write_file(out, "old");
  {
    DatabaseWriter writer;
    ASSERT_TRUE(writer.open(out, sample_header(), 1));
    ASSERT_TRUE(writer.add_record("new"));
    // While the writer is open, the folder holds the old output and the temporary file.
    EXPECT_EQ(files_in_folder(), 2u);
  }  // abandoned
  // The abandoned writer's destructor removed its temporary file and left the old output
  // untouched.
  EXPECT_EQ(read_file(out), "old");
  {
    DatabaseWriter writer;
    ASSERT_TRUE(writer.open(out, sample_header(), 2));
    ASSERT_TRUE(writer.add_record("new"));
    // Only one of the two announced records was added, so commit refuses and the output stays
    // "old".
    EXPECT_FALSE(writer.commit());  // one record missing
  }
  EXPECT_EQ(read_file(out), "old");
  EXPECT_EQ(files_in_folder(), 1u);

  DatabaseWriter writer;
  // Opening fails when the parent folder is missing or when the output path is itself a folder.
  EXPECT_FALSE(writer.open(path("no/such/folder/x.pdb"), sample_header(), 0));
  fs::create_directory(path("folder.pdb"));
  EXPECT_FALSE(writer.open(path("folder.pdb"), sample_header(), 0));
  // The two names are keep.pdb and the folder.pdb directory; neither failed open left a file
  // behind.
  EXPECT_EQ(files_in_folder(), 2u);
}

// A stale file named output + ".partial" is where a new writer builds its database; it is
// overwritten, and after commit the folder holds only the output.
TEST_F(PalmDatabase, AKilledWritersTemporaryFileIsTakenOver) {
  const std::string out = path("keep.pdb");
  kit::write_file(out + ".partial", "half a database from a writer that was killed");
  DatabaseWriter writer;
  ASSERT_TRUE(writer.open(out, sample_header(), 1));
  ASSERT_TRUE(writer.add_record("new"));
  ASSERT_TRUE(writer.commit());
  EXPECT_EQ(kit::folder_names(folder_.path()), (std::vector<std::string>{"keep.pdb"}));
}

// Each case is a header followed by the given list and data bytes. Examples: one record gives 78 +
// 8 + 6 = 92 bytes, with its offset 90 inside that size; a count of 2 needs 94 bytes of list but
// only 86 are there; offset 80 lies inside the list, which ends at 86; offset 95 lies past an
// 88-byte end; and 90 after 95 goes backwards.
TEST(ReadDatabase, RefusesDamagedBytes) {
  auto database = [](uint16_t count, std::string entries_and_data) {
    return encode_header(sample_header(), count) + entries_and_data;
  };
  std::string entry_at_90("\x00\x00\x00\x5A\x00\x00\x00\x00", 8);
  std::string entry_at_95("\x00\x00\x00\x5F\x00\x00\x00\x00", 8);
  std::string entry_at_80("\x00\x00\x00\x50\x00\x00\x00\x00", 8);
  const struct {
    const char* what;
    std::string bytes;
    bool good;
  } cases[] = {
      {"empty database", database(0, std::string(2, '\0')), true},
      {"one record", database(1, entry_at_90 + std::string(6, '\0')), true},
      {"short header", database(0, "").substr(0, 77), false},
      {"list cut short", database(2, entry_at_90), false},
      {"offset inside the list", database(1, entry_at_80 + std::string(4, '\0')), false},
      {"offset past the end", database(1, entry_at_95 + std::string(2, '\0')), false},
      {"offsets out of order", database(2, entry_at_95 + entry_at_90 + std::string(10, '\0')),
       false},
  };
  for (const auto& c : cases) {
    Database db;
    EXPECT_EQ(decode_database(c.bytes, db), c.good) << c.what;
  }
}

}  // namespace
}  // namespace palmdb
