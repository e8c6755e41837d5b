// fetchfile.exe: fetches one Palm file or a zip of them and has the agent install it.
#include "plugins/fetchfile/fetch_script.h"
#include "plugins/fetchfile/texts.h"

int main(int argc, char** argv) {
  fetchfile::Settings settings;
  const std::function<bool()> steps[] = {[&] { return fetchfile::write_fetch_script(settings); }};
  plugin::PluginProgram program{fetchfile::texts(), [&] { fetchfile::read_settings(settings); },
                                steps};
  return plugin::run_plugin(argc, argv, program);
}
