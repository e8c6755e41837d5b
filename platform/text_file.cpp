// Text-mode reading and writing over binary C files.
#include "platform/text_file.h"

#include "platform/paths.h"

namespace platform {

// Removes any run of CR and LF in any order, so "a\r\r\n" becomes "a".
std::string_view strip_line_end(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

void strip_line_end(std::string& line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
}

// Opened in binary mode, so get() alone handles line ends; "e" is the glibc flag for
// close-on-exec.
TextReader::TextReader(std::string_view path, bool ctrl_z_ends)
    : file_(std::fopen(native_path(path).c_str(), "rbe")), ctrl_z_ends_(ctrl_z_ends) {}

int TextReader::get() {
  if (!file_ || ended_) return EOF;
  int c = std::getc(file_.get());
  // ended_ makes every later call return EOF as well, until a seek clears it.
  if (c == 0x1A && ctrl_z_ends_) {
    ended_ = true;
    return EOF;
  }
  // A CR is folded only into a following LF; a lone CR is returned as it is, and the byte after it
  // is pushed back to be read next.
  if (c == '\r') {
    int next = std::getc(file_.get());
    if (next == '\n') return '\n';
    if (next != EOF) std::ungetc(next, file_.get());
  }
  return c;
}

bool TextReader::read_piece(std::string& piece, size_t buffer_size) {
  piece.clear();
  // One byte is kept back for the terminator, as in a C line buffer: with kAgentLineBuffer (300),
  // at most 299 characters come back.
  while (piece.size() + 1 < buffer_size) {
    int c = get();
    if (c == EOF) break;
    piece.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !piece.empty();
}

bool TextReader::read_line(std::string& line, size_t buffer_size) {
  if (!read_piece(line, buffer_size)) return false;
  strip_line_end(line);
  return true;
}

bool TextReader::read_whole_piece(std::string& piece, size_t buffer_size) {
  if (!read_piece(piece, buffer_size)) return false;
  // A piece that filled the buffer without a LF, say 299 characters with a buffer of 300, may end
  // exactly at the line end: one more character is read and kept if it is LF, or else the position
  // is restored so the next read starts there.
  if (piece.size() + 1 == buffer_size && piece.back() != '\n') {
    const long after = tell();
    if (get() == '\n') {
      piece.push_back('\n');
    } else if (!seek(after)) {
      return false;
    }
  }
  return true;
}

long TextReader::tell() const {
  return file_ ? std::ftell(file_.get()) : -1;
}

bool TextReader::seek(long position) {
  if (!file_) return false;
  // Clears ended_ so reading can go on after a 0x1A.
  ended_ = false;
  return std::fseek(file_.get(), position, SEEK_SET) == 0;
}

bool read_whole_text(std::string_view path, std::string& text, bool ctrl_z_ends) {
  text.clear();
  TextReader reader(path, ctrl_z_ends);
  if (!reader.is_open()) return false;
  for (int c = reader.get(); c != EOF; c = reader.get()) text.push_back(static_cast<char>(c));
  return true;
}

// Text after the last LF is written with no line end.
void TextWriter::write(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      write_raw(text.substr(start));
      return;
    }
    write_raw(text.substr(start, end - start));
    write_raw("\r\n");
    start = end + 1;
  }
}

}  // namespace platform
