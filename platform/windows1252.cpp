// Windows-1252 to UTF-8.
#include "platform/windows1252.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>

namespace platform {

namespace {

// 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// One to three bytes suffice, as every code point passed in here is below 0x10000; for example
// 0x20AC becomes E2 82 AC.
void append_utf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

}  // namespace

char32_t windows1252_code_point(unsigned char byte) {
  // Only 0x80 to 0x9F need the table; byte 0x95, for example, is entry 0x15, which holds 0x2022.
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

std::string windows1252_to_utf8(std::string_view text) {
  std::string out;
  // Enough for all-ASCII text; any other byte grows to two or three.
  out.reserve(text.size());
  for (char c : text) append_utf8(out, windows1252_code_point(static_cast<unsigned char>(c)));
  return out;
}

bool locale_uses_utf8() {
  // newlocale with "" builds the locale the environment names without touching the process locale,
  // as setlocale would.
  locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return false;
  const char* codeset = nl_langinfo_l(CODESET, user);
  // Both spellings of the codeset name are accepted, in any letter case.
  bool utf8 = codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
  freelocale(user);
  return utf8;
}

std::string windows1252_for_locale(std::string_view text) {
  // Worked out on the first call only; later changes to the environment are not seen.
  static const bool utf8 = locale_uses_utf8();
  return utf8 ? windows1252_to_utf8(text) : std::string(text);
}

}  // namespace platform
