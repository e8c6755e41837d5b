// dedozozu.exe: a restaurant guide for a place, from the result pages of a restaurant
// listing site, as a restaurant database or a Doc.
#include "plugins/dedozozu/settings.h"
#include "plugins/dedozozu/steps.h"
#include "plugins/dedozozu/texts.h"

int main(int argc, char** argv) {
  dedozozu::Settings settings;
  const std::function<bool()> steps[] = {[&] { return dedozozu::fetch_first_page(settings); },
                                         [&] { return dedozozu::fetch_more_pages(settings); },
                                         [&] { return dedozozu::build_guide(settings); }};
  plugin::PluginProgram program{dedozozu::texts(), [&] { dedozozu::read_settings(settings); },
                                steps};
  return plugin::run_plugin(argc, argv, program);
}
