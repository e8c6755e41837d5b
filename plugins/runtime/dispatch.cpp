// The switch dispatcher shared by every plug-in.
#include "plugins/runtime/dispatch.h"

#include <cstdio>
#include <string>

#include "platform/locale_time.h"
#include "plugins/runtime/work_files.h"

namespace plugin {
namespace {

void answer(std::string_view data, std::string_view status) {
  write_text_file(kDataFile, data);
  write_text_file(kStatusFile, status);
}

// The step that answers `arg`: "-s" is step 0, "-r0" step 1, "-r1" step 2 and so on.
const std::function<void()>* step_for(std::string_view arg, const PluginProgram& program) {
  for (size_t i = 0; i < program.steps.size(); ++i) {
    std::string name = i == 0 ? std::string("-s") : "-r" + std::to_string(i - 1);
    if (arg == name) return &program.steps[i];
  }
  return nullptr;
}

}  // namespace

int run_plugin(int argc, const char* const* argv, const PluginProgram& program) {
  platform::use_user_locale_for_time();
  std::string_view arg = argc > 1 ? argv[1] : "";
  const PluginTexts& texts = program.texts;
  if (arg == "-n") {
    answer(texts.display_name, "DONE");
  } else if (arg == "-a") {
    answer(texts.about, "DONE");
  } else if (arg == "-p") {
    answer(texts.form, "DONE");
  } else if (arg == "-e") {
    write_text_file(kStatusFile, texts.error_line);
  } else if (const std::function<void()>* step = step_for(arg, program)) {
    if (program.read_settings) program.read_settings();
    (*step)();
  } else {
    std::fwrite(texts.banner.data(), 1, texts.banner.size(), stdout);
  }
  return 0;
}

}  // namespace plugin
