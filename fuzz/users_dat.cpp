// Look-ups in Palm Desktop's users.dat on any bytes: the first byte gives the length of the
// folder or user name looked for, which follows; the rest is the file.
#include <cstdint>
#include <string_view>

#include "agent/engine/users_dat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string_view name = rest.substr(0, data[0]);
  std::string_view file = rest.substr(name.size());
  (void)user_name_in_users_dat(file, name);
  (void)install_number_in_users_dat(file, name);
  return 0;
}
