// Converting the agent's byte texts for the window.
#include "agent/ui/text_codec.h"

#include <QStringDecoder>

namespace {

// Windows-1252 for 0x80 to 0x9F; the bytes it leaves undefined keep their C1 code.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString from_windows_1252(std::string_view text) {
  QString result;
  result.reserve(static_cast<qsizetype>(text.size()));
  for (char byte : text) {
    unsigned char code = static_cast<unsigned char>(byte);
    result.append(QChar(code >= 0x80 && code < 0xA0 ? kWindows1252High[code - 0x80]
                                                    : static_cast<char16_t>(code)));
  }
  return result;
}

}  // namespace

QString from_agent_text(std::string_view text) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  if (!utf8.hasError()) return decoded;
  return from_windows_1252(text);
}

std::string to_agent_text(const QString& text, size_t max_bytes) {
  QByteArray utf8 = text.toUtf8();
  std::string result(utf8.constData(), static_cast<size_t>(utf8.size()));
  if (result.size() <= max_bytes) return result;
  size_t cut = max_bytes;
  // Back up over continuation bytes to the start of the character that does not fit.
  while (cut > 0 && (static_cast<unsigned char>(result[cut]) & 0xC0) == 0x80) --cut;
  result.resize(cut);
  return result;
}
