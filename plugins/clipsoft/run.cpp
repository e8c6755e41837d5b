// The program both clippers run, given the row of their site.
#include "plugins/clipsoft/settings.h"
#include "plugins/clipsoft/site.h"
#include "plugins/clipsoft/steps.h"

namespace clipsoft {

int run(int argc, char** argv, const Site& site) {
  Settings settings;
  const std::function<bool()> steps[] = {[&] { return fetch_page(site); },
                                         [&] { return clip_page(site, settings); }};
  plugin::PluginProgram program{site.texts(), [&] { read_settings(settings); }, steps};
  return plugin::run_plugin(argc, argv, program);
}

}  // namespace clipsoft
