// The base folder's lock: one flock for the whole program, counted so that nested holders
// share it.
#include "agent/engine/base_folder_lock.h"

#include <cstring>

#include "platform/file_lock.h"

namespace {

// One file lock and one holder count are shared by every BaseFolderLock in the program.
platform::FileLock program_lock;
int holders = 0;

}  // namespace

std::string base_folder_taken_text(const std::string& base_folder) {
  return "another Pelliver is running tasks in " + base_folder;
}

BaseFolderLock::BaseFolderLock(Wait wait, const std::function<bool()>& keep_waiting) {
  // Only the first holder takes the file lock. A nested holder just raises the count and never
  // waits.
  if (holders == 0 && !program_lock.acquire(kBaseFolderLockFile,
                                            wait == Wait::kYes ? platform::FileLock::Wait::kYes
                                                               : platform::FileLock::Wait::kNo,
                                            keep_waiting)) {
    // When another program holds the lock, error_ stays 0. Any other failure keeps the lock file's
    // errno.
    if (!program_lock.busy()) error_ = program_lock.error();
    return;
  }
  ++holders;
  held_ = true;
}

std::string BaseFolderLock::refusal(const std::string& base_folder) const {
  if (error_ == 0) return base_folder_taken_text(base_folder);
  // Names the lock file's path and the errno text.
  return "can't lock " + base_folder + "/" + kBaseFolderLockFile + ": " + std::strerror(error_);
}

BaseFolderLock::~BaseFolderLock() {
  if (!held_) return;
  // The file is unlocked only when the last holder is destroyed; a lock that was refused changes
  // nothing.
  if (--holders == 0) program_lock.release();
}
