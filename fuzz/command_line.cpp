// Splitting a program's argument string into words: any string splits, and a word list
// whose words need no quoting splits back into itself when joined by blanks.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words = platform::split_command_line(text);
  size_t total = 0;
  for (const std::string& word : words) total += word.size();
  if (total > size) std::abort();

  if (text.find_first_of("\"\\") != std::string_view::npos) return 0;
  std::string joined;
  for (const std::string& word : words) {
    if (word.empty()) return 0;
    joined += word + ' ';
  }
  if (platform::split_command_line(joined) != words) std::abort();
  return 0;
}
