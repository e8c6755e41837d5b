#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

std::string temp_path(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string("pelliver_text_") + std::to_string(getpid()) + name))
      .string();
}

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(TextFile, WritesCrLfAndPatchesByBytePosition) {
  std::string path = temp_path("w");
  TextWriter writer(path);
  ASSERT_TRUE(writer.is_open());
  writer.write("TASK x    \n");
  long second = writer.tell();
  writer.write("two\n");
  writer.seek(0);
  writer.write("TASK 9 x ");
  EXPECT_EQ(second, 12);
  ASSERT_TRUE(writer.close());
  EXPECT_EQ(read_bytes(path), "TASK 9 x  \r\ntwo\r\n");
  std::filesystem::remove(path);
}

TEST(TextFile, AppendExistingNeverCreates) {
  std::string path = temp_path("a");
  std::filesystem::remove(path);
  EXPECT_FALSE(TextWriter(path, TextWriter::Mode::kAppendExisting).is_open());
  EXPECT_FALSE(std::filesystem::exists(path));
  write_bytes(path, "a\r\n");
  {
    TextWriter writer(path, TextWriter::Mode::kAppendExisting);
    writer.write("b\n");
  }
  EXPECT_EQ(read_bytes(path), "a\r\nb\r\n");
  std::filesystem::remove(path);
}

TEST(TextFile, ReadsLineEndsAndLongLinesInPieces) {
  std::string path = temp_path("r");
  std::string long_line(350, 'x');
  write_bytes(path, "crlf\r\nlf\nlone\rcr\r\n" + long_line + "\r\nlast");
  TextReader reader(path);
  ASSERT_TRUE(reader.is_open());
  std::string piece;
  std::vector<std::string> pieces;
  while (reader.read_piece(piece, kAgentLineBuffer)) pieces.push_back(piece);
  ASSERT_EQ(pieces.size(), 6u);
  EXPECT_EQ(pieces[0], "crlf\n");
  EXPECT_EQ(pieces[1], "lf\n");
  EXPECT_EQ(pieces[2], "lone\rcr\n");
  EXPECT_EQ(pieces[3], std::string(299, 'x'));
  EXPECT_EQ(pieces[4], std::string(51, 'x') + "\n");
  EXPECT_EQ(pieces[5], "last");
  std::filesystem::remove(path);
}

TEST(TextFile, CtrlZEndsTextOnlyWhenAsked) {
  std::string path = temp_path("z");
  write_bytes(path,
              "ab\x1A"
              "cd\n");
  std::string line;
  TextReader tool_reader(path, true);
  ASSERT_TRUE(tool_reader.read_line(line, 100));
  EXPECT_EQ(line, "ab");
  EXPECT_FALSE(tool_reader.read_line(line, 100));
  TextReader plain(path);
  ASSERT_TRUE(plain.read_line(line, 100));
  EXPECT_EQ(line,
            "ab\x1A"
            "cd");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace platform
