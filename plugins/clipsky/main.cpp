// clipsky.exe: the local weather of a ZIP code, current conditions and forecast, as a Doc.
#include "plugins/clipsky/settings.h"
#include "plugins/clipsky/steps.h"
#include "plugins/clipsky/texts.h"

int main(int argc, char** argv) {
  clipsky::Settings settings;
  const std::function<bool()> steps[] = {[&] { return clipsky::fetch_page(settings); },
                                         [&] { return clipsky::clip_weather(settings); }};
  plugin::PluginProgram program{clipsky::texts(), [&] { clipsky::read_settings(settings); }, steps};
  return plugin::run_plugin(argc, argv, program);
}
