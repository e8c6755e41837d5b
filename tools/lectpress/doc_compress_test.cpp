// The piece compressor: the fixed byte examples, round trips through an independent
// decoder, the size bound, and byte-for-byte agreement with the step-by-step procedure.
#include "tools/lectpress/doc_compress.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lectpress/doc_decode.h"
#include "tools/lectpress/slow_doc_compress.h"

namespace lectpress {
namespace {

// Copies the characters as bytes, so test strings holding bytes of 0x80 and up stay as written.
std::vector<uint8_t> bytes_of(std::string_view text) {
  return {text.begin(), text.end()};
}

// Two upper-case hex digits per byte, separated by single spaces; {0x61, 0x80} gives "61 80". The
// trailing space is dropped, so no bytes gives "". The 4-byte buffer fits two digits, a space and
// the NUL.
std::string hex(const std::vector<uint8_t>& bytes) {
  std::string out;
  char buffer[4];
  for (uint8_t b : bytes) {
    std::snprintf(buffer, sizeof buffer, "%02X ", b);
    out += buffer;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

// Keeps one DocCompressor on the heap because of its size. Output is allocated to the bound, then
// shrunk to the count written.
class Compressor {
 public:
  std::vector<uint8_t> operator()(const std::vector<uint8_t>& piece) {
    std::vector<uint8_t> out(max_compressed_size(piece.size()));
    out.resize(compressor_->compress(piece, out));
    return out;
  }

 private:
  std::unique_ptr<DocCompressor> compressor_ = std::make_unique<DocCompressor>();
};

// Each expected string must come from both the fast and the step-by-step compressor. For
// "abcabcabc", position 3 may copy at most 9-1-3 = 5 bytes, so the code is 3<<3 | (5-3) = 0x1A,
// written as 80 1A, and the last 'c' stays a literal. In 20 'a's, position 11 may copy 8 bytes;
// the oldest match is at distance 11, giving 11<<3 | 5 = 0x5D. In "a b", 'b' becomes 0x62^0x80 =
// E2. Nine high bytes split into a run of 8 and a run of 1.
TEST(DocCompress, FixedExamples) {
  const struct {
    std::string text;
    const char* expected;
  } cases[] = {
      {"abcabcabc", "61 62 63 80 1A 63"},
      {std::string(20, 'a'), "61 80 0F 80 5D 61"},
      {"a b", "61 E2"},
      {"x  y", "78 20 20 79"},
      {" A", "C1"},
      {"ab ", "61 62 20"},
      {"\xE9\xE8", "02 E9 E8"},
      {"\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8", "08 E0 E1 E2 E3 E4 E5 E6 E7 01 E8"},
      {"the cat the cat the cat", "74 68 65 E3 61 74 20 80 47 80 81 74"},
      {"\x01\x08\x09", "02 01 08 09"},
      {"a\x80 \x81", "61 01 80 20 01 81"},
      {"x", "78"},
      {" ", "20"},
      {"", ""},
  };
  Compressor compress;
  for (const auto& c : cases) {
    std::vector<uint8_t> piece = bytes_of(c.text);
    EXPECT_EQ(hex(compress(piece)), c.expected) << c.text;
    EXPECT_EQ(hex(slow_doc_compress(piece)), c.expected) << c.text;
  }
}

// Random pieces of several kinds, each exercising a different part of the code table.
class PieceMaker {
 public:
  // A fixed seed makes every run build the same pieces.
  explicit PieceMaker(uint32_t seed) : random_(seed) {}

  // Words are appended whole, so the piece may grow past `size`; it is cut back at the end. Kinds
  // above 3 repeat one byte: a space for odd sizes, 0x85 for even ones. Kind 3 copies 1 to 40
  // bytes from an earlier start, so copies may overlap the bytes being added.
  std::vector<uint8_t> make(int kind, size_t size) {
    static const char* const kWords[] = {"the ", "cat ", "sat ",    "on ",        "a ", "mat. ",
                                         "The ", "Doc ", "reader ", "\xE9t\xE9 ", "  ", "\n"};
    std::vector<uint8_t> piece;
    while (piece.size() < size) {
      switch (kind) {
        case 0:  // any byte but NUL
          piece.push_back(static_cast<uint8_t>(1 + pick(255)));
          break;
        case 1:  // few distinct bytes, many short repeats, escapes and spaces among them
          piece.push_back(std::string_view("a b\x01\x08\xE9 A")[pick(8)]);
          break;
        case 2:  // words with runs of spaces
          for (const char* c = kWords[pick(12)]; *c != '\0'; ++c) piece.push_back(*c);
          break;
        case 3: {  // long repeats of earlier stretches, far and near
          if (piece.size() < 16 || pick(4) == 0) {
            piece.push_back(static_cast<uint8_t>(' ' + pick(96)));
          } else {
            size_t length = 1 + pick(40);
            size_t from = pick(piece.size());
            for (size_t n = 0; n < length; ++n) piece.push_back(piece[from + n]);
          }
          break;
        }
        default:  // one byte repeated
          piece.push_back(size % 2 ? ' ' : 0x85);
          break;
      }
    }
    piece.resize(size);
    return piece;
  }

  // Uniform over 0..n-1; n must be at least 1.
  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

 private:
  std::mt19937 random_;
};

// Kinds take turns. Every 50th piece is a full 4096 bytes; of the rest, every 7th is up to 4096
// bytes and the others are 1 to 300. Each record must fit the size bound and decode back exactly.
TEST(DocCompress, RandomPiecesDecodeBackWithinTheBound) {
  PieceMaker maker(1);
  Compressor compress;
  for (int n = 0; n < 2000; ++n) {
    int kind = n % 5;
    size_t size = n % 50 == 0 ? kPieceSize : 1 + maker.pick(n % 7 == 0 ? kPieceSize : 300);
    std::vector<uint8_t> piece = maker.make(kind, size);
    std::vector<uint8_t> record = compress(piece);
    ASSERT_LE(record.size(), max_compressed_size(size)) << "kind " << kind << " size " << size;
    ASSERT_EQ(doc_decode(record), piece) << "kind " << kind << " size " << size;
  }
}

// Sizes stay smaller here (up to 2600, most up to 200), apart from a full piece every 60th, to
// limit the step-by-step compressor's cost.
TEST(DocCompress, MatchesTheStepByStepProcedure) {
  PieceMaker maker(2);
  Compressor compress;
  for (int n = 0; n < 600; ++n) {
    int kind = n % 5;
    size_t size = n % 60 == 0 ? kPieceSize : 1 + maker.pick(n % 6 == 0 ? 2600 : 200);
    std::vector<uint8_t> piece = maker.make(kind, size);
    ASSERT_EQ(compress(piece), slow_doc_compress(piece)) << "kind " << kind << " size " << size;
  }
}

// Each letter ends the escape run before it, so every high byte needs its own count byte and each
// pair costs 3 bytes. 2048 pairs give 6144 = (3*4096+1)/2.
TEST(DocCompress, EscapedBytesBetweenOthersReachTheBound) {
  // High bytes and letters take turns, and no three bytes repeat within the window.
  std::vector<uint8_t> piece;
  for (size_t k = 0; piece.size() < kPieceSize; ++k) {
    piece.push_back(static_cast<uint8_t>(0x80 + k % 128));
    piece.push_back(static_cast<uint8_t>('a' + k % 26));
  }
  Compressor compress;
  std::vector<uint8_t> record = compress(piece);
  EXPECT_EQ(record.size(), kMaxCompressedSize);
  EXPECT_EQ(doc_decode(record), piece);
}

}  // namespace
}  // namespace lectpress
