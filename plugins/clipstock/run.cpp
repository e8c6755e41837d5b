// The program both clippers run, given the row of their site.
#include "plugins/clipstock/settings.h"
#include "plugins/clipstock/site.h"
#include "plugins/clipstock/steps.h"

namespace clipstock {

int run(int argc, char** argv, const Site& site) {
  Settings settings(site);
  const std::function<bool()> steps[] = {[&] { return fetch_page(site, settings); },
                                         [&] { return clip_page(site, settings); }};
  plugin::PluginProgram program{site.texts(), [&] { read_settings(site, settings); }, steps};
  return plugin::run_plugin(argc, argv, program);
}

}  // namespace clipstock
