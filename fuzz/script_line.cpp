// Splitting a script line into words: any line gives words made of its own characters, and
// the splitter comes to the line's end.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "agent/engine/next_token.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  TokenSplitter words(line);
  size_t total = 0;
  // Each word takes at least one character of the line (a "" word takes its quotes).
  for (size_t i = 0; i <= size; ++i) total += words.next_token().size();
  if (total > size) std::abort();
  if (!words.next_token().empty()) std::abort();
  return 0;
}
