// A fetched page's character set: the declaration search, the UTF-8 check and the conversion
// to the Docs' code page, on any bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "plugins/runtime/page_charset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::FILE* sink = std::fopen("/dev/null", "wb");
  std::string_view page(reinterpret_cast<const char*>(data), size);
  (void)plugin::declared_charset(page);
  if (size == 0) return 0;  // fmemopen takes no empty buffer
  std::FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!in) std::abort();
  (void)plugin::is_multibyte_utf8(in);
  std::rewind(in);
  if (!plugin::convert_utf8_to_windows1252(in, sink)) std::abort();
  std::fclose(in);
  return 0;
}
