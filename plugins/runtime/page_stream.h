// A fetched page (or any input file) read byte by byte for the marker seeker and the HTML
// converter, with its byte position at hand so that callers can move back to a place they
// found. The page is streamed, never held whole. A page in UTF-8 is read as Windows-1252, the
// code page of the Docs (page_charset.h), so every clipper sees one encoding.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_handle.h"

namespace plugin {

class PageStream {
 public:
  // Binary reads every byte as it is; text reads a CR LF pair as one LF (the position still
  // counts both bytes), as a page opened in text mode reads.
  enum class Mode { kBinary, kText };

  PageStream() = default;
  // Opens `path` (either separator) for reading; is_open() tells whether that worked. A UTF-8
  // page is converted first; positions are those of the converted bytes.
  explicit PageStream(std::string_view path, Mode mode = Mode::kBinary);
  // A page held in memory (tests, and stretches cut out of a page).
  static PageStream from_bytes(std::string_view bytes, Mode mode = Mode::kBinary);

  bool is_open() const { return file_ != nullptr; }

  // The next byte (0 to 255), or EOF at the end of the page.
  int get() {
    if (!file_) return EOF;
    int c = getc_unlocked(file_.get());
    if (c == EOF) return EOF;
    ++position_;
    if (c == '\r' && mode_ == Mode::kText) {
      int next = getc_unlocked(file_.get());
      if (next == '\n') {
        ++position_;
        return '\n';
      }
      if (next != EOF) ungetc(next, file_.get());
    }
    return c;
  }

  // Byte position of the next byte to be read.
  long position() const { return position_; }
  // Moves to a byte position; false if the file refuses.
  bool seek(long position);

  // The rest of the page from the current position, copied unchanged to `out`.
  void copy_rest_to(std::FILE* out);

 private:
  platform::FileHandle file_;
  std::unique_ptr<std::string> bytes_;  // backs a page held in memory
  Mode mode_ = Mode::kBinary;
  long position_ = 0;
};

}  // namespace plugin
