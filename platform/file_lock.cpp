// flock on a lock file.
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool FileLock::acquire(const std::string& path, Wait wait,
                       const std::function<bool()>& keep_waiting) {
  // Any lock this object holds is given up before the new attempt, so a failed acquire leaves
  // nothing held.
  release();
  error_ = 0;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error_ = errno;
    return false;
  }
  int result;
  // Only a wait cut short by a signal is retried, and only with Wait::kYes while keep_waiting, if
  // given, returns true; under kNo a busy lock fails with EWOULDBLOCK, which busy() tests.
  do {
    result = flock(fd, LOCK_EX | (wait == Wait::kNo ? LOCK_NB : 0));
  } while (result != 0 && errno == EINTR && wait == Wait::kYes &&
           (!keep_waiting || keep_waiting()));
  if (result != 0) {
    error_ = errno;
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void FileLock::release() {
  if (fd_ < 0) return;
  // Closing the file gives the lock up.
  close(fd_);
  fd_ = -1;
}

}  // namespace platform
