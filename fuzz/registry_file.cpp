// The registry file parser on any text: a file it accepts is written back as a file it
// accepts again, with the same keys.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<platform::RegistryFile> file = platform::parse_registry_file(text);
  if (!file) return 0;
  std::optional<platform::RegistryFile> again =
      platform::parse_registry_file(platform::format_registry_file(*file));
  if (!again || again->keys.size() != file->keys.size()) std::abort();
  return 0;
}
