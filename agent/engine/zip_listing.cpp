// Walking a zip archive's central directory for the sizes it lists.
#include "agent/engine/zip_listing.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/file_handle.h"

namespace {

// Record signatures as little_endian assembles them from four bytes, low byte first.
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr uint32_t kZip64EndSignature = 0x06064b50;
constexpr uint32_t kEntrySignature = 0x02014b50;
constexpr uint16_t kZip64ExtraId = 0x0001;
// The end record's fixed part. Its trailing comment is at most kLongestComment bytes, so the
// record starts within the last kEndSize + kLongestComment bytes of the file.
constexpr size_t kEndSize = 22;
constexpr size_t kLongestComment = 0xffff;
constexpr size_t kLocatorSize = 20;
constexpr size_t kZip64EndSize = 56;
constexpr size_t kEntrySize = 46;
// A 32-bit field holding this value says the real value is kept in a zip64 record.
constexpr uint32_t kSizeInZip64 = 0xffffffff;

// Builds the value from `width` bytes at `at`, last byte first, each earlier byte shifted in
// below. For example, bytes 01 02 give 0x0201. The caller keeps at + width within `bytes`.
uint64_t little_endian(std::string_view bytes, size_t at, size_t width) {
  uint64_t value = 0;
  for (size_t i = width; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// `size` bytes at `offset`, or empty if the file has fewer there.
std::string read_at(std::FILE* file, uint64_t offset, size_t size) {
  std::string bytes(size, '\0');
  // An offset beyond INT64_MAX cannot become an off_t, so it is refused. A short read also gives
  // empty, and so does a size of 0.
  if (offset > static_cast<uint64_t>(INT64_MAX) ||
      fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0 ||
      std::fread(bytes.data(), 1, size, file) != size) {
    return {};
  }
  return bytes;
}

// The entry count, the byte size and the file offset of the first entry, as the end record gives
// them.
struct Directory {
  uint64_t entries = 0;
  uint64_t size = 0;
  uint64_t offset = 0;
};

// The central directory named by the end record (and the zip64 end record it may point to).
std::optional<Directory> find_directory(std::FILE* file) {
  if (fseeko(file, 0, SEEK_END) != 0) return std::nullopt;
  const off_t length = ftello(file);
  // A file shorter than one end record cannot hold one.
  if (length < static_cast<off_t>(kEndSize)) return std::nullopt;
  // Only the tail that can hold the end record is read. A 100-byte file gives tail_size 100 and
  // tail_start 0; a longer file gives its last 65557 bytes.
  const uint64_t tail_size =
      std::min<uint64_t>(static_cast<uint64_t>(length), kEndSize + kLongestComment);
  const uint64_t tail_start = static_cast<uint64_t>(length) - tail_size;
  const std::string tail = read_at(file, tail_start, tail_size);
  if (tail.empty()) return std::nullopt;
  // Scans backward, starting at the last position where a whole end record fits, so the signature
  // nearest the end wins. A 22-byte tail tries only position 0.
  for (size_t at = tail.size() - kEndSize + 1; at-- > 0;) {
    if (little_endian(tail, at, 4) != kEndSignature) continue;
    Directory directory{little_endian(tail, at + 10, 2), little_endian(tail, at + 12, 4),
                        little_endian(tail, at + 16, 4)};
    // Any field at its 16- or 32-bit maximum means the real values are in the zip64 end record.
    const bool zip64 = directory.entries == 0xffff || directory.size == kSizeInZip64 ||
                       directory.offset == kSizeInZip64;
    if (!zip64) return directory;
    const uint64_t end_at = tail_start + at;
    // The locator sits immediately before the end record, so fewer bytes than that before it mean
    // there is none.
    if (end_at < kLocatorSize) return std::nullopt;
    const std::string locator = read_at(file, end_at - kLocatorSize, kLocatorSize);
    if (locator.empty() || little_endian(locator, 0, 4) != kZip64LocatorSignature) {
      return std::nullopt;
    }
    // Bytes 8 to 15 of the locator give the zip64 end record's absolute file offset.
    const std::string end64 = read_at(file, little_endian(locator, 8, 8), kZip64EndSize);
    if (end64.empty() || little_endian(end64, 0, 4) != kZip64EndSignature) return std::nullopt;
    return Directory{little_endian(end64, 32, 8), little_endian(end64, 40, 8),
                     little_endian(end64, 48, 8)};
  }
  return std::nullopt;
}

// The zip64 unpacked size in an entry's extra field: the first 8 bytes of the zip64 block.
std::optional<uint64_t> zip64_size(std::string_view extra) {
  // Extra blocks are an id and a length, then that many data bytes. A block running past the field
  // ends the walk without a result.
  for (size_t at = 0; at + 4 <= extra.size();) {
    const uint64_t id = little_endian(extra, at, 2);
    const uint64_t length = little_endian(extra, at + 2, 2);
    if (at + 4 + length > extra.size()) break;
    if (id == kZip64ExtraId && length >= 8) return little_endian(extra, at + 4, 8);
    at += 4 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<uint64_t> zip_listed_size(const std::string& native_path) {
  platform::FileHandle file = platform::open_regular_file(native_path);
  if (!file) return std::nullopt;
  const std::optional<Directory> directory = find_directory(file.get());
  if (!directory) return std::nullopt;
  uint64_t total = 0;
  uint64_t offset = directory->offset;
  for (uint64_t i = 0; i < directory->entries; ++i) {
    const std::string entry = read_at(file.get(), offset, kEntrySize);
    // Each entry must start with the entry signature at the running offset. One bad entry gives no
    // answer at all, never a partial sum.
    if (entry.empty() || little_endian(entry, 0, 4) != kEntrySignature) return std::nullopt;
    const size_t name_length = little_endian(entry, 28, 2);
    const size_t extra_length = little_endian(entry, 30, 2);
    const size_t comment_length = little_endian(entry, 32, 2);
    uint64_t size = little_endian(entry, 24, 4);
    // Only an entry whose 32-bit size is saturated consults its extra field, which follows the
    // fixed part and the name. An entry with no extra field then reads empty and fails the whole
    // listing.
    if (size == kSizeInZip64) {
      const std::string extra =
          read_at(file.get(), offset + kEntrySize + name_length, extra_length);
      const std::optional<uint64_t> size64 = zip64_size(extra);
      if (!size64) return std::nullopt;
      size = *size64;
    }
    // Saturates instead of wrapping: a total of UINT64_MAX - 5 plus a size of 10 gives UINT64_MAX.
    total = size > UINT64_MAX - total ? UINT64_MAX : total + size;
    // The next entry follows this one's name, extra field and comment.
    offset += kEntrySize + name_length + extra_length + comment_length;
  }
  return total;
}
