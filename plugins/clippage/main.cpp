// clippage.exe: clips web pages or local files, or stretches of them, into one Doc.
#include "plugins/clippage/settings.h"
#include "plugins/clippage/steps.h"
#include "plugins/clippage/texts.h"

int main(int argc, char** argv) {
  clippage::Settings settings;
  const std::function<bool()> steps[] = {[&] { return clippage::fetch_pages(settings); },
                                         [&] { return clippage::clip_pages(settings); }};
  plugin::PluginProgram program{clippage::texts(), [&] { clippage::read_settings(settings); },
                                steps};
  return plugin::run_plugin(argc, argv, program);
}
