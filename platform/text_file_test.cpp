/*
 * Checks TextWriter and TextReader against exact file bytes, each test in its own kit::TempFolder.
 * The writer turns each \n into \r\n, and its tell and seek count bytes on disk, so an earlier
 * line can be rewritten in place. The reader turns \r\n back into \n, keeps a lone \r, hands out
 * long lines in pieces and, when asked, stops at a Ctrl-Z byte.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"

namespace platform {
namespace {

using kit::read_file;
using kit::write_file;

TEST(TextFile, WritesCrLfAndPatchesByBytePosition) {
  kit::TempFolder folder;
  std::string path = folder / "file";
  TextWriter writer(path);
  ASSERT_TRUE(writer.is_open());
  writer.write("TASK x    \n");
  // tell counts bytes on disk: the 11 characters written became 12 with the added \r.
  long second = writer.tell();
  writer.write("two\n");
  writer.seek(0);
  // Nine bytes overwrite the first ten in place, leaving the tenth blank and the \r\n after it as
  // they were.
  writer.write("TASK 9 x ");
  EXPECT_EQ(second, 12);
  ASSERT_TRUE(writer.close());
  EXPECT_EQ(read_file(path), "TASK 9 x  \r\ntwo\r\n");
}

TEST(TextFile, AppendExistingNeverCreates) {
  kit::TempFolder folder;
  std::string path = folder / "file";
  // In this mode a missing file is not created; the open just fails.
  EXPECT_FALSE(TextWriter(path, TextWriter::Mode::kAppendExisting).is_open());
  EXPECT_FALSE(std::filesystem::exists(path));
  write_file(path, "a\r\n");
  {
    TextWriter writer(path, TextWriter::Mode::kAppendExisting);
    writer.write("b\n");
  }
  EXPECT_EQ(read_file(path), "a\r\nb\r\n");
}

TEST(TextFile, ReadsLineEndsAndLongLinesInPieces) {
  kit::TempFolder folder;
  std::string path = folder / "file";
  std::string long_line(350, 'x');
  write_file(path, "crlf\r\nlf\nlone\rcr\r\n" + long_line + "\r\nlast");
  TextReader reader(path);
  ASSERT_TRUE(reader.is_open());
  std::string piece;
  std::vector<std::string> pieces;
  while (reader.read_piece(piece, kAgentLineBuffer)) pieces.push_back(piece);
  ASSERT_EQ(pieces.size(), 6u);
  EXPECT_EQ(pieces[0], "crlf\n");
  EXPECT_EQ(pieces[1], "lf\n");
  EXPECT_EQ(pieces[2], "lone\rcr\n");
  // With this buffer a piece holds at most 299 characters, so the 350-character line comes as 299,
  // then 51 with the line end.
  EXPECT_EQ(pieces[3], std::string(299, 'x'));
  EXPECT_EQ(pieces[4], std::string(51, 'x') + "\n");
  EXPECT_EQ(pieces[5], "last");
}

TEST(TextFile, ReadsALineThatFillsTheBufferWhole) {
  kit::TempFolder folder;
  std::string path = folder / "file";
  const std::string full(299, 'f');
  write_file(path,
             full + "\r\n" + full + "\n" + std::string(598, 'l') + "\r\n" + full + "x\n" + full);
  TextReader reader(path);
  std::string piece;
  std::vector<std::string> pieces;
  while (reader.read_whole_piece(piece, kAgentLineBuffer)) pieces.push_back(piece);
  // Unlike read_piece, a 299-character piece here takes its line end along when it follows at
  // once; a 300th character starts the next piece.
  const std::vector<std::string> expected = {
      full + "\n", full + "\n", std::string(299, 'l'), std::string(299, 'l') + "\n", full,
      "x\n",       full};
  EXPECT_EQ(pieces, expected);
}

TEST(TextFile, CtrlZEndsTextOnlyWhenAsked) {
  kit::TempFolder folder;
  std::string path = folder / "file";
  write_file(path,
             "ab\x1A"
             "cd\n");
  std::string line;
  // With true, byte 0x1A ends the text: the rest of its line is dropped and the next read finds
  // nothing.
  TextReader tool_reader(path, true);
  ASSERT_TRUE(tool_reader.read_line(line, 100));
  EXPECT_EQ(line, "ab");
  EXPECT_FALSE(tool_reader.read_line(line, 100));
  TextReader plain(path);
  ASSERT_TRUE(plain.read_line(line, 100));
  EXPECT_EQ(line,
            "ab\x1A"
            "cd");
}

}  // namespace
}  // namespace platform
