// Work-file writers over the platform's text-mode files; each write opens and closes the file.
#include "plugins/runtime/work_files.h"

#include <cstdio>

#include "platform/paths.h"
#include "platform/text_file.h"

namespace plugin {
namespace {

enum class Written { kNotOpened, kFailed, kWhole };

Written write(std::string_view file, std::string_view text, platform::TextWriter::Mode mode) {
  platform::TextWriter writer(file, mode);
  if (!writer.is_open()) return Written::kNotOpened;
  writer.write(text);
  return writer.close() ? Written::kWhole : Written::kFailed;
}

}  // namespace

bool write_text_file(std::string_view file, std::string_view text) {
  Written written = write(file, text, platform::TextWriter::Mode::kCreate);
  // The file was created or emptied by us: what is left of it is no answer.
  if (written == Written::kFailed) std::remove(platform::native_path(file).c_str());
  return written == Written::kWhole;
}

bool append_text_file(std::string_view file, std::string_view text) {
  return write(file, text, platform::TextWriter::Mode::kAppendExisting) == Written::kWhole;
}

}  // namespace plugin
