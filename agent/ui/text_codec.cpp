// Converting the agent's byte texts for the window.
#include "agent/ui/text_codec.h"

#include <QList>

#include "platform/windows1252.h"

// Each byte becomes exactly one QChar, so reserving text.size() units covers the whole result. The
// code point is narrowed to a single UTF-16 unit.
QString from_agent_text(std::string_view text) {
  QString result;
  result.reserve(static_cast<qsizetype>(text.size()));
  for (char byte : text) {
    char32_t code = platform::windows1252_code_point(static_cast<unsigned char>(byte));
    result.append(QChar(static_cast<char16_t>(code)));
  }
  return result;
}

namespace {

// ASCII passes through unchanged. Any other code point is found by scanning the upper 128 bytes in
// order, and the first match wins. A character outside the table, such as U+4E2D, becomes '?'.
char windows1252_byte(char32_t code) {
  if (code < 0x80) return static_cast<char>(code);
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (platform::windows1252_code_point(static_cast<unsigned char>(byte)) == code)
      return static_cast<char>(byte);
  }
  return '?';
}

}  // namespace

// toUcs4 joins surrogate pairs, so a character outside the BMP becomes one '?' rather than two.
// The limit is checked before each byte is added, so max_chars 0 gives an empty string and the
// default npos cuts nothing.
std::string to_agent_text(const QString& text, size_t max_chars) {
  std::string result;
  for (char32_t code : text.toUcs4()) {
    if (result.size() >= max_chars) break;
    result.push_back(windows1252_byte(code));
  }
  return result;
}
