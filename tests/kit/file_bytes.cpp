// Whole files as bytes, and the line-end helpers the tests share.
#include "tests/kit/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace kit {
namespace fs = std::filesystem;

namespace {

// The deleter lets File close its stream on every way out, including when fail throws.
struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// This reads errno, so it must run straight after the failing C call. The message reads, for
// example, "can't open /some/path: No such file or directory".
[[noreturn]] void fail(const std::string& what, const fs::path& path) {
  throw std::runtime_error("can't " + what + " " + path.string() + ": " + std::strerror(errno));
}

}  // namespace

std::string read_file(const fs::path& path) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) fail("open", path);
  std::string bytes;
  // fread returns 0 both at end of file and on an error, which ends the loop in either case; the
  // ferror check after it tells the two apart.
  char buffer[65536];
  while (size_t got = std::fread(buffer, 1, sizeof buffer, file.get())) bytes.append(buffer, got);
  if (std::ferror(file.get())) fail("read", path);
  return bytes;
}

void write_file(const fs::path& path, std::string_view bytes) {
  // "wb" truncates an existing file, so fewer bytes fully replace a longer content.
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) fail("create", path);
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) fail("write", path);
  // release() hands the stream to fclose so the deleter doesn't close it a second time. fclose is
  // checked because buffered bytes can fail only when they are flushed.
  if (std::fclose(file.release()) != 0) fail("close", path);
}

void write_executable(const fs::path& path, std::string_view bytes) {
  write_file(path, bytes);
  std::error_code error;
  // perm_options::add keeps the existing bits and adds execute for owner, group and others.
  fs::permissions(path, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::add, error);
  if (error)
    throw std::runtime_error("can't make " + path.string() + " executable: " + error.message());
}

std::vector<std::string> folder_names(const fs::path& folder) {
  std::error_code error;
  std::vector<std::string> names;
  // increment(error) reports failures through `error` instead of throwing filesystem_error, and
  // the loop stops at the first failure.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error))
    names.push_back(entry->path().filename().string());
  if (error) throw std::runtime_error("can't list " + folder.string() + ": " + error.message());
  // Directory order is unspecified, so the names are sorted to make the result comparable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    // A "\r" already before the "\n" is kept as it is, so "\r\n" turns into "\r\r\n".
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::vector<std::string> split_lines(std::string_view text, std::string_view line_end) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Empty text gives no pieces. A trailing line_end adds no empty last piece: with "a\nb\n", the
  // pieces "a" and "b" leave start at 4, the size, and the loop ends.
  while (start < text.size()) {
    size_t stop = text.find(line_end, start);
    if (stop == std::string_view::npos) stop = text.size();
    lines.emplace_back(text.substr(start, stop - start));
    // When no separator is left, stop is the size, so start passes the size and the loop ends.
    start = stop + line_end.size();
  }
  return lines;
}

}  // namespace kit
