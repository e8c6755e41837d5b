// The task store on any settings.dat: the task list is read, and the record skipper the runs
// use steps through every record to the end of the file.
#include <cstdint>
#include <string>
#include <string_view>

#include "agent/engine/task_store.h"
#include "platform/text_file.h"
#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kit::TempFolder folder;
  // The store is read from the current folder; the fuzzer's own paths are relative to the
  // one it started in.
  kit::EnterFolder inside(folder.path());
  kit::write_file(kSettingsFile, std::string_view(reinterpret_cast<const char*>(data), size));

  (void)load_task_list();
  platform::TextReader store(kSettingsFile);
  std::string line;
  while (store.read_piece(line, platform::kAgentLineBuffer)) {
    (void)parse_count(line);
    copy_task_record(store, nullptr);
  }
  return 0;
}
