// Pass "-s": one fetch command per non-empty page-list line, numbered by its line.
#include <cstdio>

#include "plugins/clippage/steps.h"
#include "plugins/runtime/script.h"

namespace clippage {

std::string page_file(size_t i) {
  char name[32];
  std::snprintf(name, sizeof name, "clip%04zu.tmp", i);
  return name;
}

bool fetch_pages(const Settings& settings) {
  plugin::Script script;
  for (size_t i = 0; i < settings.pages.size(); ++i) {
    if (!settings.pages[i].empty()) script.http_optional(settings.pages[i], page_file(i));
  }
  return script.message("Analyzing Page(s)...").next_pass().write();
}

}  // namespace clippage
