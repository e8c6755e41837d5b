// An exclusive advisory lock on a file (flock). The lock belongs to the open file, so it is
// free again the moment its holder closes it or dies; a lock file left behind locks nothing.
#pragma once

#include <cerrno>
#include <functional>
#include <string>

namespace platform {

class FileLock {
 public:
  enum class Wait { kNo, kYes };

  FileLock() = default;
  ~FileLock() { release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Opens or creates `path` (readable by its owner only) and locks it. With Wait::kNo,
  // false at once if another holder has it; with Wait::kYes it waits for it. Also false
  // if the file can't be opened, or when a signal interrupts the wait and `keep_waiting`
  // (if given) answers false.
  [[nodiscard]] bool acquire(const std::string& path, Wait wait,
                             const std::function<bool()>& keep_waiting = {});
  void release();
  bool held() const { return fd_ >= 0; }
  // After a failed acquire: true if another holder had the lock, false if the lock file
  // itself failed (its errno in error()).
  bool busy() const { return error_ == EWOULDBLOCK; }
  int error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace platform
