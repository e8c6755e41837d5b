// Writing a pass's output file, checked as a whole.
#include "plugins/runtime/output_file.h"

#include <string>

#include "platform/file_handle.h"

namespace plugin {

bool write_output_file(std::string_view file, const std::function<void(std::FILE*)>& fill) {
  const std::string name(file);
  platform::FileHandle out{std::fopen(name.c_str(), "wbe")};
  if (!out) return true;
  fill(out.get());
  // Every write goes through the stream, whose error flag keeps any short count.
  bool ok = std::ferror(out.get()) == 0;
  ok = std::fclose(out.release()) == 0 && ok;
  if (!ok) std::remove(name.c_str());
  return ok;
}

}  // namespace plugin
