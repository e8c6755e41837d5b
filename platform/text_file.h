// Text-mode files as the system's exchange and store files are written: each "\n" is
// written as CR LF; reading turns CR LF into LF and accepts a lone LF. Positions are byte
// positions in the file, so a writer can seek back and patch what it wrote.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/file_handle.h"
#include "platform/file_writer.h"

namespace platform {

// Removes every trailing CR and LF.
std::string_view strip_line_end(std::string_view line);
void strip_line_end(std::string& line);

class TextReader {
 public:
  TextReader() = default;
  // Opens `path` (either separator). With `ctrl_z_ends`, a byte 0x1A ends the text.
  explicit TextReader(std::string_view path, bool ctrl_z_ends = false);

  bool is_open() const { return file_ != nullptr; }
  void close() { file_.reset(); }

  // One character with CR LF read as LF, or EOF.
  int get();

  // Reads as a line buffer of `buffer_size` bytes does: at most buffer_size - 1
  // characters, stopping after a LF, which is kept. A longer line comes back in several
  // pieces. Returns false at the end of the text with nothing read.
  bool read_piece(std::string& piece, size_t buffer_size);

  // read_piece with the trailing CR and LF removed.
  bool read_line(std::string& line, size_t buffer_size);

  // read_piece for the agent's stored tasks and forms: a line that exactly fills the buffer
  // comes back whole with its line end instead of being followed by an empty piece, so only
  // a longer line is read in several pieces.
  bool read_whole_piece(std::string& piece, size_t buffer_size);

  long tell() const;
  [[nodiscard]] bool seek(long position);

 private:
  FileHandle file_;
  bool ctrl_z_ends_ = false;
  bool ended_ = false;
};

class TextWriter {
 public:
  using Mode = FileWriter::Mode;
  using Access = FileWriter::Access;

  TextWriter() = default;
  // kCreate truncates or creates; kAppend appends or creates; kAppendExisting appends
  // only to a file that is already there.
  explicit TextWriter(std::string_view path, Mode mode = Mode::kCreate,
                      Access access = Access::kShared)
      : file_(path, mode, access) {}

  bool is_open() const { return file_.is_open(); }

  // Writes `text` with each "\n" as CR LF.
  void write(std::string_view text);
  // Writes bytes as they are.
  void write_raw(std::string_view bytes) { file_.write(bytes); }

  long tell() const { return file_.tell(); }
  // A seek that fails fails the file, as a write does; close() reports it.
  void seek(long position) { file_.seek(position); }
  void seek_end() { file_.seek_end(); }

  // Flushes and forces the data to disk; false (with the message) if anything failed on the
  // way.
  [[nodiscard]] bool sync(std::string* error = nullptr) { return file_.sync(error); }
  // Closes the file; false (with the message) if it never opened or any write failed.
  [[nodiscard]] bool close(std::string* error = nullptr) { return file_.close(error); }

 private:
  FileWriter file_;
};

// The whole text of a file read in text mode; false if it can't be opened.
[[nodiscard]] bool read_whole_text(std::string_view path, std::string& text,
                                   bool ctrl_z_ends = false);

// The agent's line buffer holds 299 characters; plug-ins read params.in with 199.
inline constexpr size_t kAgentLineBuffer = 300;
inline constexpr size_t kPluginLineBuffer = 200;

}  // namespace platform
