// The base folder's lock: one flock for the whole program, counted so that nested holders
// share it.
#include "agent/engine/base_folder_lock.h"

#include "platform/file_lock.h"

namespace {

platform::FileLock program_lock;
int holders = 0;

}  // namespace

std::string base_folder_taken_text(const std::string& base_folder) {
  return "another Pelliver is running tasks in " + base_folder;
}

BaseFolderLock::BaseFolderLock(Wait wait, const std::function<bool()>& keep_waiting) {
  if (holders == 0 && !program_lock.acquire(kBaseFolderLockFile,
                                            wait == Wait::kYes ? platform::FileLock::Wait::kYes
                                                               : platform::FileLock::Wait::kNo,
                                            keep_waiting)) {
    return;
  }
  ++holders;
  held_ = true;
}

BaseFolderLock::~BaseFolderLock() {
  if (!held_) return;
  if (--holders == 0) program_lock.release();
}
