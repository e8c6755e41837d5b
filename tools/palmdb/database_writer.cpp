// The streaming database writer: temporary file, placeholder record list, patch, rename.
#include "tools/palmdb/database_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/file_writer.h"
#include "platform/paths.h"
#include "tools/palmdb/big_endian.h"

namespace palmdb {
namespace {

// Creates (or empties) the output's temporary file, whose name is fixed by the output: a
// file left by a writer that was killed is taken over by the next attempt, and the agent
// that ended a tool knows which file to remove. A link in its place is not followed. Readable
// too: shrink_to_added() moves data within the file.
int create_temp_file(const std::string& output_path, std::string& path) {
  path = platform::partial_path(output_path);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0) {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  }
  return fd;
}

}  // namespace

DatabaseWriter::~DatabaseWriter() {
  discard();
}

void DatabaseWriter::discard() {
  file_.reset();
  if (!temp_path_.empty()) std::remove(temp_path_.c_str());
  temp_path_.clear();
}

bool DatabaseWriter::open(const std::string& output_path, const DatabaseHeader& header,
                          uint16_t record_count) {
  if (file_ || !temp_path_.empty()) return false;
  output_path_ = platform::native_path(output_path);
  // A folder of that name can't become the database; the rename at the end would fail
  // only after all the work.
  std::error_code error;
  if (std::filesystem::is_directory(output_path_, error)) return false;
  int fd = create_temp_file(output_path_, temp_path_);
  if (fd < 0) {
    temp_path_.clear();
    return false;
  }
  file_.reset(fdopen(fd, "wb"));
  if (!file_) {
    ::close(fd);
    discard();
    return false;
  }
  header_ = header;
  record_count_ = record_count;
  entries_.clear();
  entries_.reserve(record_count);
  size_ = 0;
  failed_ = false;
  std::string start = encode_header(header, record_count);
  start.append(kRecordEntrySize * record_count + kGapSize, '\0');
  return write(start);
}

bool DatabaseWriter::write(std::string_view bytes) {
  if (!file_ || failed_) return false;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
    failed_ = true;
    return false;
  }
  size_ += bytes.size();
  return true;
}

bool DatabaseWriter::add_record(std::string_view bytes, uint8_t attributes, uint32_t unique_id) {
  if (!file_ || failed_ || entries_.size() >= record_count_ || unique_id > kMaxUniqueId ||
      size_ + bytes.size() > UINT32_MAX) {
    return false;
  }
  entries_.push_back({static_cast<uint32_t>(size_), attributes, unique_id});
  return write(bytes);
}

bool DatabaseWriter::write_at(uint64_t offset, std::string_view bytes) {
  if (!file_ || failed_) return false;
  std::FILE* file = file_.get();
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0 ||
      std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fseek(file, 0, SEEK_END) != 0) {
    failed_ = true;
    return false;
  }
  return true;
}

bool DatabaseWriter::rewrite_record(uint16_t index, std::string_view bytes) {
  if (index >= entries_.size()) return false;
  uint64_t end = index + 1u < entries_.size() ? entries_[index + 1u].offset : size_;
  if (end - entries_[index].offset != bytes.size()) return false;
  return write_at(entries_[index].offset, bytes);
}

bool DatabaseWriter::shrink_to_added() {
  if (!file_ || failed_) return false;
  const auto count = static_cast<uint16_t>(entries_.size());
  const uint32_t shift = static_cast<uint32_t>(kRecordEntrySize * (record_count_ - count));
  if (shift == 0) return true;
  std::FILE* file = file_.get();
  const int fd = fileno(file);
  if (std::fflush(file) != 0) {
    failed_ = true;
    return false;
  }
  // Front to back: each block lands below where it was read.
  std::vector<char> block(1 << 16);
  for (uint64_t from = first_data_offset(record_count_); from < size_;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(block.size(), size_ - from));
    if (pread(fd, block.data(), n, static_cast<off_t>(from)) != static_cast<ssize_t>(n) ||
        pwrite(fd, block.data(), n, static_cast<off_t>(from - shift)) != static_cast<ssize_t>(n)) {
      failed_ = true;
      return false;
    }
    from += n;
  }
  size_ -= shift;
  if (ftruncate(fd, static_cast<off_t>(size_)) != 0) {
    failed_ = true;
    return false;
  }
  for (Entry& entry : entries_) entry.offset -= shift;
  record_count_ = count;
  return write_at(0, encode_header(header_, count));
}

bool DatabaseWriter::commit() {
  if (!file_ || failed_ || entries_.size() != record_count_) {
    discard();
    return false;
  }
  std::string list;
  list.reserve(kRecordEntrySize * entries_.size());
  for (const Entry& entry : entries_) {
    put_u32(list, entry.offset);
    put_u8(list, entry.attributes);
    put_u24(list, entry.unique_id);
  }
  std::FILE* file = file_.get();
  bool ok = std::fflush(file) == 0 && std::fseek(file, record_entry_offset(0), SEEK_SET) == 0 &&
            std::fwrite(list.data(), 1, list.size(), file) == list.size() &&
            std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  ok = std::fclose(file_.release()) == 0 && ok;
  if (!ok || std::rename(temp_path_.c_str(), output_path_.c_str()) != 0) {
    discard();
    return false;
  }
  temp_path_.clear();
  // The database is complete either way; a folder that can't be synced only makes the
  // rename less certain to survive a power cut.
  (void)platform::sync_folder_of(output_path_);
  return true;
}

}  // namespace palmdb
