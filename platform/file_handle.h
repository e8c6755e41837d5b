// An owning FILE* handle: every file the program opens is closed on every path.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

namespace platform {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens `native_path` for reading only if it is a regular file and not a symbolic link:
// what a plug-in left behind is read as itself, never as the file a link points at.
// Empty for anything else or a failed open.
inline FileHandle open_regular_file(const std::string& native_path) {
  const int fd = ::open(native_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  FileHandle file(fdopen(fd, "rb"));
  if (!file) ::close(fd);
  return file;
}

}  // namespace platform
