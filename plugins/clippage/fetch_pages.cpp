// Pass "-s": one fetch command per non-empty page-list line, numbered by its line.
#include <cstdio>

#include "plugins/clippage/steps.h"
#include "plugins/runtime/work_files.h"

namespace clippage {

std::string page_file(size_t i) {
  char name[32];
  std::snprintf(name, sizeof name, "clip%04zu.tmp", i);
  return name;
}

void fetch_pages(const Settings& settings) {
  using plugin::append_text_file;
  using plugin::kStatusFile;
  plugin::write_text_file(kStatusFile, "");
  for (size_t i = 0; i < settings.pages.size(); ++i) {
    if (settings.pages[i].empty()) continue;
    append_text_file(kStatusFile, "HTTP ");
    append_text_file(kStatusFile, settings.pages[i]);
    append_text_file(kStatusFile, std::string(" ").append(page_file(i)).append(" -o\n"));
  }
  append_text_file(kStatusFile, "MESSAGE Analyzing Page(s)...\nRETURN\n");
}

}  // namespace clippage
