// read_params on any params.in, with labels of every kind: text values, check-box and
// drop-down groups and a text area.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plugins/runtime/read_params.h"
#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kit::TempFolder folder;
  const std::string path = folder / "params.in";
  kit::write_file(path, std::string_view(reinterpret_cast<const char*>(data), size));

  std::string name, address, initial;
  const plugin::TextLabel texts[] = {
      {"Name", &name, 32}, {"Address", &address, 256}, {"Initial", &initial, 1}};
  int days[7] = {};
  int size_choice[1] = {};
  const plugin::GroupLabel groups[] = {{"Monday", days, true}, {"Small", size_choice, false}};
  std::vector<std::string> lines;
  const plugin::TextAreaLines area{&lines, 20};
  plugin::read_params({texts, groups, &area}, path);
  return 0;
}
