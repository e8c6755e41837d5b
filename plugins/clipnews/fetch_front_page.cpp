// Pass "-s": the front page, and the texts and names the passes share.
#include <cstdio>

#include "plugins/clipnews/site.h"
#include "plugins/clipnews/steps.h"
#include "plugins/runtime/script.h"

namespace clipnews {
namespace {

// Headings as centred header lines of about 20 characters.
constexpr plugin::DocTexts kLectivaTexts{"<HRULE>", "<HEADER ALIGN=CENTER FONT=1 TEXT=\"",
                                         "\">",     "\">\r\n<HEADER ALIGN=CENTER FONT=1 TEXT=\"",
                                         20,        std::nullopt};

}  // namespace

std::string story_file(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "clip%04d.tmp", n);
  return name;
}

const plugin::DocTexts& doc_texts(const Settings& settings) {
  return settings.generic_doc() ? plugin::kPlainTexts : kLectivaTexts;
}

bool fetch_front_page(const Settings&) {
  plugin::Script script;
  script.http(site::kFrontPage, kFrontPageFile).message("Analyzing Page...").next_pass();
  return script.write();
}

}  // namespace clipnews
