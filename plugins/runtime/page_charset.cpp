// Finding a page's character set and converting UTF-8 pages with iconv.
#include "plugins/runtime/page_charset.h"

#include <iconv.h>
#include <locale.h>

#include <cerrno>
#include <string>

#include "platform/ascii.h"

namespace plugin {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The value after "charset=" in one tag's text, up to its quote, blank, ";" or end.
std::string_view charset_value(std::string_view tag) {
  std::string lowered = platform::ascii_lowered(tag);
  size_t at = lowered.find("charset");
  if (at == std::string::npos) return {};
  at += 7;
  while (at < tag.size() && (tag[at] == ' ' || tag[at] == '\t')) ++at;
  if (at >= tag.size() || tag[at] != '=') return {};
  ++at;
  while (at < tag.size() &&
         (tag[at] == ' ' || tag[at] == '\t' || tag[at] == '"' || tag[at] == '\''))
    ++at;
  size_t end = tag.find_first_of("\"' \t;/>", at);
  return tag.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
}

// The length of the UTF-8 sequence at `at` (1 to 4), or 0 if it is invalid or incomplete.
size_t sequence_length(const unsigned char* at, size_t available) {
  unsigned char first = at[0];
  if (first < 0x80) return 1;
  size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    if (first == 0xE0) low = 0xA0;   // overlong
    if (first == 0xED) high = 0x9F;  // surrogates
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    if (first == 0xF0) low = 0x90;   // overlong
    if (first == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (available < length || at[1] < low || at[1] > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (at[i] < 0x80 || at[i] > 0xBF) return 0;
  }
  return length;
}

// The C locale with UTF-8 character classes: iconv then transliterates accented letters
// ("ő" to "o") rather than giving "?". Set for this thread only, for as long as it lives.
class TransliteratingLocale {
 public:
  TransliteratingLocale() : locale_(newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr)) {
    if (locale_) previous_ = uselocale(locale_);
  }
  ~TransliteratingLocale() {
    if (!locale_) return;
    uselocale(previous_);
    freelocale(locale_);
  }
  TransliteratingLocale(const TransliteratingLocale&) = delete;
  TransliteratingLocale& operator=(const TransliteratingLocale&) = delete;

 private:
  locale_t locale_;
  locale_t previous_ = nullptr;
};

}  // namespace

DeclaredCharset declared_charset(std::string_view page_start) {
  page_start = page_start.substr(0, kCharsetDeclarationBytes);
  if (page_start.starts_with(kByteOrderMark)) return DeclaredCharset::kUtf8;
  std::string lowered = platform::ascii_lowered(page_start);
  for (size_t at = lowered.find("<meta"); at != std::string::npos;
       at = lowered.find("<meta", at + 5)) {
    size_t end = lowered.find('>', at);
    std::string_view value =
        charset_value(page_start.substr(at, end == std::string::npos ? end : end - at));
    if (value.empty()) continue;
    return platform::ascii_iequals(value, "utf-8") || platform::ascii_iequals(value, "utf8")
               ? DeclaredCharset::kUtf8
               : DeclaredCharset::kOther;
  }
  return DeclaredCharset::kNone;
}

bool is_multibyte_utf8(std::FILE* in) {
  unsigned char buffer[65536 + 3];
  size_t carried = 0;  // bytes of a sequence that the last read cut off
  bool multibyte = false;
  while (true) {
    size_t count = std::fread(buffer + carried, 1, sizeof buffer - 3 - carried, in);
    size_t available = carried + count;
    bool at_end = count == 0;
    size_t i = 0;
    while (i < available) {
      size_t length = sequence_length(buffer + i, available - i);
      if (length == 0) {
        // An incomplete sequence at the end of a read may go on in the next one.
        if (!at_end && available - i < 4 && buffer[i] >= 0xC2 && buffer[i] <= 0xF4) break;
        return false;
      }
      multibyte = multibyte || length > 1;
      i += length;
    }
    if (at_end) return multibyte;
    carried = available - i;
    for (size_t k = 0; k < carried; ++k) buffer[k] = buffer[i + k];
  }
}

bool convert_utf8_to_windows1252(std::FILE* in, std::FILE* out) {
  TransliteratingLocale locale;
  iconv_t converter = iconv_open("WINDOWS-1252//TRANSLIT", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  char input[65536];
  char output[65536 * 4];
  size_t carried = 0;
  bool first = true;
  while (true) {
    size_t count = std::fread(input + carried, 1, sizeof input - carried, in);
    size_t available = carried + count;
    bool at_end = count == 0;
    char* from = input;
    if (first && std::string_view(input, available).starts_with(kByteOrderMark)) {
      from += kByteOrderMark.size();
      available -= kByteOrderMark.size();
    }
    first = false;
    while (available > 0) {
      char* to = output;
      size_t room = sizeof output;
      size_t done = iconv(converter, &from, &available, &to, &room);
      std::fwrite(output, 1, static_cast<size_t>(to - output), out);
      if (done != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) continue;
      // An incomplete sequence at the end of a read is kept for the next one.
      if (errno == EINVAL && !at_end) break;
      // A byte that is no UTF-8 (or a sequence cut off at the page's end) reads as "?".
      std::fputc('?', out);
      ++from;
      --available;
    }
    if (at_end) break;
    for (size_t k = 0; k < available; ++k) input[k] = from[k];
    carried = available;
  }
  iconv_close(converter);
  return true;
}

}  // namespace plugin
