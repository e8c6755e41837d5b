// Path spelling shared by everything that takes a path from a file or a script.
#include "platform/paths.h"

namespace platform {

std::string native_path(std::string_view path) {
  std::string result(path);
  for (char& c : result) {
    if (c == '\\') c = '/';
  }
  return result;
}

std::string_view file_name_part(std::string_view path) {
  // ':' separates too, so "C:x.txt" gives "x.txt".
  size_t cut = path.find_last_of("\\/:");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool leaves_folder(std::string_view relative_path) {
  std::string path = native_path(relative_path);
  if (path.empty()) return false;
  // A leading slash, or any second character ':' as in "C:x", counts as leaving the folder.
  if (path[0] == '/' || (path.size() >= 2 && path[1] == ':')) return true;
  size_t start = 0;
  // Each slash-separated component is compared with exactly "..", so "a..b" passes; start passes
  // size() only after the last, possibly empty, component.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

bool is_plain_file_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("\\/:") == std::string_view::npos;
}

}  // namespace platform
