// Work-file writers over the platform's text-mode files; each write opens and closes the file.
#include "plugins/runtime/work_files.h"

#include "platform/text_file.h"

namespace plugin {

void write_text_file(std::string_view file, std::string_view text) {
  platform::TextWriter writer(file, platform::TextWriter::Mode::kCreate);
  writer.write(text);
}

void append_text_file(std::string_view file, std::string_view text) {
  platform::TextWriter writer(file, platform::TextWriter::Mode::kAppendExisting);
  writer.write(text);
}

}  // namespace plugin
