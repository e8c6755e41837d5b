// One agent at a time runs tasks in a base folder: it holds an exclusive lock on the lock
// file beside settings.dat while it runs a task and while it rewrites settings.dat. Locks
// taken again inside the same program (a rewrite during a run) are granted at once.
#pragma once

#include <functional>
#include <string>

// The lock file, relative to the base folder.
inline constexpr const char* kBaseFolderLockFile = "settings.lock";

// What a second agent is told when the lock is taken.
std::string base_folder_taken_text(const std::string& base_folder);

class BaseFolderLock {
 public:
  enum class Wait { kNo, kYes };

  // Takes the lock of the current base folder; with Wait::kYes waits for it while
  // `keep_waiting` (if given) agrees after a signal.
  explicit BaseFolderLock(Wait wait, const std::function<bool()>& keep_waiting = {});
  ~BaseFolderLock();
  BaseFolderLock(const BaseFolderLock&) = delete;
  BaseFolderLock& operator=(const BaseFolderLock&) = delete;

  // False if another program holds the lock (or the lock file can't be made).
  [[nodiscard]] bool held() const { return held_; }
  // Why it isn't held: base_folder_taken_text when another program holds it, else what
  // went wrong with the lock file.
  std::string refusal(const std::string& base_folder) const;
  // Not held because another program holds it.
  bool busy() const { return !held_ && error_ == 0; }

 private:
  bool held_ = false;
  int error_ = 0;  // the lock file's errno; 0 when another program holds the lock
};
