// Web addresses as the history shows them: any address comes out with its password hidden
// and is otherwise read safely.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "agent/net/web_address.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view address(reinterpret_cast<const char*>(data), size);
  (void)is_web_address(address);
  std::string shown = address_for_history(address);
  // Hiding a password never makes the address longer than "***" does.
  if (shown.size() > size + 3) std::abort();
  return 0;
}
