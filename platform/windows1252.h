// The single-byte text of the system's files and history lines is in the Windows-1252 code
// page. These turn it into the character set of the user's locale for a terminal or a log.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The Unicode code point of a Windows-1252 byte. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own value, as Windows maps them.
char32_t windows1252_code_point(unsigned char byte);

// `text` as UTF-8.
std::string windows1252_to_utf8(std::string_view text);

// True when the user's locale (LC_ALL, LC_CTYPE, LANG) uses UTF-8. The program's own
// locale is left as it is.
bool locale_uses_utf8();

// `text` for the user's locale: as UTF-8 where the locale uses it, otherwise unchanged.
std::string windows1252_for_locale(std::string_view text);

}  // namespace platform
