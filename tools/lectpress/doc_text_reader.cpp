// Text-mode reading without NUL bytes.
#include "tools/lectpress/doc_text_reader.h"

#include <cstdio>
#include <filesystem>

#include "platform/paths.h"

namespace lectpress {
namespace {

platform::TextReader open_text(std::string_view path) {
  // A folder opens as an empty stream here; it is no more readable text than a missing file.
  std::error_code error;
  if (std::filesystem::is_directory(platform::native_path(path), error)) return {};
  return platform::TextReader(path, /*ctrl_z_ends=*/true);
}

}  // namespace

DocTextReader::DocTextReader(std::string_view path) : reader_(open_text(path)) {}

uint64_t DocTextReader::count(uint64_t limit) {
  uint64_t count = 0;
  for (int c; count <= limit && (c = reader_.get()) != EOF;) {
    if (c != '\0') ++count;
  }
  return count;
}

size_t DocTextReader::read(std::span<uint8_t> piece) {
  size_t size = 0;
  for (int c; size < piece.size() && (c = reader_.get()) != EOF;) {
    if (c != '\0') piece[size++] = static_cast<uint8_t>(c);
  }
  return size;
}

}  // namespace lectpress
