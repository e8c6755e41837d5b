// Text-mode reading without NUL bytes, a block at a time.
#include "tools/lectpress/doc_text_reader.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/paths.h"

namespace lectpress {
namespace {

platform::FileHandle open_text(std::string_view path) {
  // A folder opens as an empty stream here; it is no more readable text than a missing file.
  std::error_code error;
  std::string native = platform::native_path(path);
  if (std::filesystem::is_directory(native, error)) return {};
  return platform::FileHandle(std::fopen(native.c_str(), "rbe"));
}

constexpr uint8_t kCtrlZ = 0x1A;

// The bytes the copying loop stops at.
constexpr bool is_special(uint8_t c) {
  return c == '\r' || c == '\0' || c == kCtrlZ;
}

}  // namespace

DocTextReader::DocTextReader(std::string_view path)
    : file_(open_text(path)), block_(std::make_unique<uint8_t[]>(kBlockSize)) {}

uint64_t DocTextReader::file_size() const {
  struct stat info;
  if (!file_ || fstat(fileno(file_.get()), &info) != 0 || info.st_size < 0) return 0;
  return static_cast<uint64_t>(info.st_size);
}

bool DocTextReader::rewind() {
  if (!file_) return false;
  next_ = end_ = 0;
  at_eof_ = ended_ = false;
  return std::fseek(file_.get(), 0, SEEK_SET) == 0;
}

bool DocTextReader::refill() {
  if (at_eof_ || !file_) return false;
  size_t kept = end_ - next_;
  std::memmove(block_.get(), block_.get() + next_, kept);
  next_ = 0;
  end_ = kept;
  size_t got = std::fread(block_.get() + end_, 1, kBlockSize - end_, file_.get());
  end_ += got;
  if (got == 0) at_eof_ = true;
  return got != 0;
}

uint64_t DocTextReader::count(uint64_t limit) {
  uint8_t piece[4096];
  uint64_t count = 0;
  while (count <= limit) {
    size_t size = read(piece);
    if (size == 0) break;
    count += size;
  }
  return count;
}

size_t DocTextReader::read(std::span<uint8_t> piece) {
  uint8_t* out = piece.data();
  uint8_t* const out_end = out + piece.size();
  while (out < out_end && !ended_) {
    if (next_ == end_ && !refill()) break;
    // The plain bytes up to the next CR, NUL or 0x1A go over as they are.
    const uint8_t* in = block_.get() + next_;
    const uint8_t* in_end = block_.get() + end_;
    while (in < in_end && out < out_end && !is_special(*in)) *out++ = *in++;
    next_ = static_cast<size_t>(in - block_.get());
    if (in == in_end || out == out_end) continue;
    const uint8_t c = *in;
    if (c == kCtrlZ) {
      ended_ = true;
    } else if (c == '\0') {
      ++next_;
    } else {
      // A CR: what follows decides, even when it is in the next block.
      if (next_ + 1 == end_ && !refill()) {
        ++next_;
        *out++ = '\r';  // the file's last byte
        continue;
      }
      bool pair = block_[next_ + 1] == '\n';
      next_ += pair ? 2 : 1;
      *out++ = pair ? '\n' : '\r';
    }
  }
  return static_cast<size_t>(out - piece.data());
}

}  // namespace lectpress
