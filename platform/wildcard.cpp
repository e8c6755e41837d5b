// Wildcard listing and deletion in one folder.
#include "platform/wildcard.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "platform/paths.h"

namespace platform {

// Cutting after the last separator keeps it in the folder part, so "work\*.tmp" gives "work\"; a
// pattern with none gives an empty folder part.
std::string_view pattern_folder(std::string_view pattern) {
  size_t cut = pattern.find_last_of("\\/:");
  return cut == std::string_view::npos ? std::string_view() : pattern.substr(0, cut + 1);
}

// fnmatch needs NUL-terminated strings, hence the copies; FNM_NOESCAPE keeps a backslash an
// ordinary character and FNM_CASEFOLD ignores letter case.
bool wildcard_match(std::string_view pattern, std::string_view name) {
  return fnmatch(std::string(pattern).c_str(), std::string(name).c_str(),
                 FNM_CASEFOLD | FNM_NOESCAPE) == 0;
}

namespace {

// The entries matching `pattern` whose file type (from lstat) `keep` accepts.
template <typename Keep>
std::vector<std::string> matching_entries(std::string_view pattern, Keep keep) {
  std::vector<std::string> found;
  std::string_view folder = pattern_folder(pattern);
  std::string_view name_pattern = pattern.substr(folder.size());
  // An empty folder part means the current folder.
  std::string native_folder = folder.empty() ? "." : native_path(folder);
  struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
  };
  // The unique_ptr closes the directory on every return.
  std::unique_ptr<DIR, DirCloser> dir(opendir(native_folder.c_str()));
  if (!dir) return found;
  while (dirent* entry = readdir(dir.get())) {
    std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !wildcard_match(name_pattern, name)) continue;
    // Results keep the folder as the pattern wrote it; only the file-type test gets the native
    // form.
    std::string path = std::string(folder) + std::string(name);
    if (keep(native_path(path))) found.push_back(std::move(path));
  }
  return found;
}

}  // namespace

std::vector<std::string> list_matching_files(std::string_view pattern, Links links) {
  return matching_entries(pattern, [links](const std::string& path) {
    struct stat info;
    // With kSkip, lstat looks at a link itself, which is never a regular file, so links drop out;
    // otherwise stat follows it, and a link that stat can't follow fails.
    if (links == Links::kSkip) return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
  });
}

void delete_matching_files(std::string_view pattern) {
  const auto not_folder = [](const std::string& path) {
    struct stat info;
    // lstat makes a link to a folder count as a link, so it is deleted rather than skipped.
    return lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
  };
  for (const std::string& path : matching_entries(pattern, not_folder)) {
    // unlink's result is ignored.
    unlink(native_path(path).c_str());
  }
}

}  // namespace platform
