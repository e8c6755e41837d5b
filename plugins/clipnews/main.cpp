// clipnews.exe: the day's news from the news site as one Doc: the front page's headlines, an
// index of the chosen categories' stories, and the stories.
#include "plugins/clipnews/settings.h"
#include "plugins/clipnews/steps.h"
#include "plugins/clipnews/texts.h"

int main(int argc, char** argv) {
  clipnews::Settings settings;
  const std::function<bool()> steps[] = {[&] { return clipnews::fetch_front_page(settings); },
                                         [&] { return clipnews::find_stories(settings); },
                                         [&] { return clipnews::assemble(settings); }};
  plugin::PluginProgram program{clipnews::texts(), [&] { clipnews::read_settings(settings); },
                                steps};
  return plugin::run_plugin(argc, argv, program);
}
