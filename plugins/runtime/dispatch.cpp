// The switch dispatcher shared by every plug-in.
#include "plugins/runtime/dispatch.h"

#include <cstdio>
#include <string>

#include "platform/locale_time.h"
#include "plugins/runtime/work_files.h"

namespace plugin {
namespace {

// Writes a work file; if that fails, says so on standard error.
bool written(std::string_view file, std::string_view text) {
  if (write_text_file(file, text)) return true;
  std::fprintf(stderr, "Could not write %.*s\n", static_cast<int>(file.size()), file.data());
  return false;
}

// data.out first, and status.out only once data.out is whole: the agent reads data.out when
// status.out is there.
bool answer(std::string_view data, std::string_view status) {
  return written(kDataFile, data) && written(kStatusFile, status);
}

// The step that answers `arg`: "-s" is step 0, "-r0" step 1, "-r1" step 2 and so on.
const std::function<bool()>* step_for(std::string_view arg, const PluginProgram& program) {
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
  bool ok = true;
  if (arg == "-n") {
    ok = answer(texts.display_name, "DONE");
  } else if (arg == "-a") {
    ok = answer(texts.about, "DONE");
  } else if (arg == "-p") {
    ok = answer(texts.form, "DONE");
  } else if (arg == "-e") {
    ok = written(kStatusFile, texts.error_line);
  } else if (const std::function<bool()>* step = step_for(arg, program)) {
    if (program.read_settings) program.read_settings();
    ok = (*step)();
    if (!ok) std::fputs("Could not write the work files of this pass\n", stderr);
  } else {
    std::fwrite(texts.banner.data(), 1, texts.banner.size(), stdout);
  }
  return ok ? 0 : 1;
}

}  // namespace plugin
