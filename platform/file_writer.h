// Writing a file with every step checked: a write, seek, flush or close that fails (a full
// disk, a lost device) is remembered with its reason, later writes are skipped, and close()
// reports it. A file whose close() was not asked for is closed unchecked, so a writer that
// must not lose data closes explicitly.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_handle.h"

namespace platform {

// The message for a file that could not be written: "Can't write work\a.tmp: No space left
// on device". `path` is shown as given.
std::string cant_write_message(std::string_view path, int error_number);

// The temporary file an output is written to before it is renamed into place: one name per
// output, so that an attempt that died is replaced by the next instead of piling up, and
// whoever ended the writer knows what to remove. `path` as given, either separator.
std::string partial_path(std::string_view path);

// Forces the folder holding `path` to disk, so that a rename into it survives a power cut.
// False if the folder can't be opened or synced.
bool sync_folder_of(std::string_view path);

class FileWriter {
 public:
  enum class Mode { kCreate, kAppend, kAppendExisting };
  // Who may read the file: as the umask allows, or its owner only (for files that may hold
  // credentials; an existing file is narrowed too).
  enum class Access { kShared, kOwnerOnly };

  FileWriter() = default;
  // Opens `path` (either separator). kCreate truncates or creates; kAppend appends or
  // creates; kAppendExisting appends only to a file that is already there.
  explicit FileWriter(std::string_view path, Mode mode = Mode::kCreate,
                      Access access = Access::kShared);

  bool is_open() const { return file_ != nullptr; }
  // False once any step has failed.
  bool good() const { return file_ != nullptr && error_ == 0; }

  // Writes `bytes` as they are; false (and nothing more is written) once a step has failed.
  bool write(std::string_view bytes);

  long tell() const;
  // A seek that fails fails the file, as a write does.
  void seek(long position);
  void seek_end();

  // Flushes and forces the data to disk. False if this or an earlier step failed; `error`
  // then holds cant_write_message.
  [[nodiscard]] bool sync(std::string* error = nullptr);
  // Flushes and closes. False if the file never opened or any step failed; `error` then
  // holds cant_write_message.
  [[nodiscard]] bool close(std::string* error = nullptr);

 private:
  bool fail(std::string* error);
  void note_failure();

  std::string path_;
  FileHandle file_;
  int error_ = 0;  // errno of the first step that failed
};

}  // namespace platform
