// Checked writing over a C file: the first failure's errno is kept for the message.
#include "platform/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/paths.h"

namespace platform {

std::string cant_write_message(std::string_view path, int error_number) {
  return "Can't write " + std::string(path) + ": " + std::strerror(error_number);
}

std::string partial_path(std::string_view path) {
  return std::string(path) + ".partial";
}

bool sync_folder_of(std::string_view path) {
  const std::string native = native_path(path);
  // The folder is everything before the last slash: "a/b.txt" gives "a", "/b.txt" gives "/", and
  // "b.txt" gives the current folder ".".
  const size_t cut = native.find_last_of('/');
  const std::string folder =
      cut == std::string::npos ? "." : (cut == 0 ? "/" : native.substr(0, cut));
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  // Close runs even when fsync failed, so the descriptor is not left open; either failure makes
  // the result false.
  return ::close(fd) == 0 && synced;
}

FileWriter::FileWriter(std::string_view path, Mode mode, Access who) : path_(path) {
  std::string native = native_path(path);
  // The open modes below would create a missing file, so kAppendExisting checks first and records
  // ENOENT without opening anything.
  if (mode == Mode::kAppendExisting && access(native.c_str(), F_OK) != 0) {
    error_ = ENOENT;
    return;
  }
  const bool create = mode == Mode::kCreate;
  // errno is cleared so that note_failure can tell an fopen that failed without setting it, and
  // record EIO instead.
  errno = 0;
  if (who == Access::kShared) {
    file_.reset(std::fopen(native.c_str(), create ? "wbe" : "abe"));
  } else {
    int fd =
        open(native.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (create ? O_TRUNC : O_APPEND), 0600);
    // fchmod narrows a file that already existed, which the open mode alone would leave as it was.
    if (fd >= 0 && fchmod(fd, 0600) == 0) file_.reset(fdopen(fd, create ? "wb" : "ab"));
    // If fchmod or fdopen failed, the descriptor is still open here and is closed after its errno
    // is noted.
    if (fd >= 0 && !file_) {
      note_failure();
      ::close(fd);
      return;
    }
  }
  if (!file_) note_failure();
}

// Only the first failure is kept, so the message names the step that went wrong first.
void FileWriter::note_failure() {
  // Some failures leave errno unset; they still are input/output errors.
  if (error_ == 0) error_ = errno != 0 ? errno : EIO;
}

bool FileWriter::write(std::string_view bytes) {
  if (!good()) return false;
  if (bytes.empty()) return true;
  errno = 0;
  // A short fwrite fails the writer; good() then turns false and later writes and seeks do
  // nothing.
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) note_failure();
  return error_ == 0;
}

long FileWriter::tell() const {
  return file_ ? std::ftell(file_.get()) : -1;
}

void FileWriter::seek(long position) {
  if (!good()) return;
  errno = 0;
  if (std::fseek(file_.get(), position, SEEK_SET) != 0) note_failure();
}

void FileWriter::seek_end() {
  if (!good()) return;
  errno = 0;
  if (std::fseek(file_.get(), 0, SEEK_END) != 0) note_failure();
}

bool FileWriter::fail(std::string* error) {
  // A default-constructed writer has noted no error, so it is reported with EBADF.
  if (error) *error = cant_write_message(path_, error_ != 0 ? error_ : EBADF);
  return false;
}

bool FileWriter::sync(std::string* error) {
  if (!file_) return fail(error);
  errno = 0;
  // fflush moves the stdio buffer to the kernel and fsync then to disk; each step runs only if
  // nothing failed before it.
  if (error_ == 0 && std::fflush(file_.get()) != 0) note_failure();
  errno = 0;
  if (error_ == 0 && fsync(fileno(file_.get())) != 0) note_failure();
  return error_ == 0 || fail(error);
}

bool FileWriter::close(std::string* error) {
  if (!file_) return fail(error);
  errno = 0;
  // release gives the FILE to fclose whatever it returns; data still buffered meets its failure
  // here, as a full disk does.
  if (std::fclose(file_.release()) != 0) note_failure();
  return error_ == 0 || fail(error);
}

}  // namespace platform
