// Wildcard listing and deletion in one folder.
#include "platform/wildcard.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "platform/paths.h"

namespace platform {

std::string_view pattern_folder(std::string_view pattern) {
  size_t cut = pattern.find_last_of("\\/:");
  return cut == std::string_view::npos ? std::string_view() : pattern.substr(0, cut + 1);
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
  return fnmatch(std::string(pattern).c_str(), std::string(name).c_str(),
                 FNM_CASEFOLD | FNM_NOESCAPE) == 0;
}

std::vector<std::string> list_matching_files(std::string_view pattern) {
  std::vector<std::string> found;
  std::string_view folder = pattern_folder(pattern);
  std::string_view name_pattern = pattern.substr(folder.size());
  std::string native_folder = folder.empty() ? "." : native_path(folder);
  struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
  };
  std::unique_ptr<DIR, DirCloser> dir(opendir(native_folder.c_str()));
  if (!dir) return found;
  while (dirent* entry = readdir(dir.get())) {
    std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !wildcard_match(name_pattern, name)) continue;
    std::string path = std::string(folder) + std::string(name);
    struct stat info;
    if (stat(native_path(path).c_str(), &info) != 0 || S_ISDIR(info.st_mode)) continue;
    found.push_back(std::move(path));
  }
  return found;
}

void delete_matching_files(std::string_view pattern) {
  for (const std::string& path : list_matching_files(pattern)) unlink(native_path(path).c_str());
}

}  // namespace platform
