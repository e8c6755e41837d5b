// Dinpress's restaurant list reader on any file: every record is read to the end of the list.
#include <cstdint>
#include <string_view>

#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"
#include "tools/dinpress/restaurant_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kit::TempFolder folder;
  const std::string path = folder / "list.txt";
  kit::write_file(path, std::string_view(reinterpret_cast<const char*>(data), size));
  dinpress::RestaurantList list(path);
  dinpress::ListRecord record;
  while (list.next(record)) {
  }
  return 0;
}
