// The character set of a fetched page, and its conversion to the single-byte code page the
// Doc converter writes (Windows-1252). A page is taken as UTF-8 when a byte-order mark or a
// <meta> declaration in its first 1024 bytes says so, or, undeclared, when all of it is
// strictly valid UTF-8 with at least one multi-byte sequence. Other pages are left as they are.
#pragma once

#include <cstdio>
#include <string_view>

namespace plugin {

// How many bytes at a page's start are searched for its declaration.
inline constexpr size_t kCharsetDeclarationBytes = 1024;

enum class DeclaredCharset { kUtf8, kOther, kNone };

// The character set the start of a page declares: a UTF-8 byte-order mark, or "charset=" in
// a <meta> tag (<meta charset="..."> or an http-equiv Content-Type).
DeclaredCharset declared_charset(std::string_view page_start);

// True if `bytes` are strictly valid UTF-8 (no overlong forms, surrogates or code points
// above U+10FFFF) and hold at least one multi-byte sequence. Reads `in` to its end.
bool is_multibyte_utf8(std::FILE* in);

// Converts UTF-8 from `in` (from its current position; a byte-order mark is dropped) to
// Windows-1252 into `out`: characters the code page lacks become their transliteration or
// "?", and so does each byte that is no valid UTF-8. False if the conversion can't be set up.
[[nodiscard]] bool convert_utf8_to_windows1252(std::FILE* in, std::FILE* out);

}  // namespace plugin
