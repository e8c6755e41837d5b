// convsheet.exe: turns a CSV file into a folio and has the agent build it.
#include "plugins/convsheet/settings.h"
#include "plugins/convsheet/steps.h"
#include "plugins/convsheet/texts.h"

int main(int argc, char** argv) {
  convsheet::Settings settings;
  const std::function<bool()> steps[] = {[&] { return convsheet::fetch_csv(settings); },
                                         [&] { return convsheet::make_folio(settings); }};
  plugin::PluginProgram program{convsheet::texts(), [&] { convsheet::read_settings(settings); },
                                steps};
  return plugin::run_plugin(argc, argv, program);
}
