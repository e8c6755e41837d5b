// Pass "-s": the local page of the ZIP code, which is put into the address as entered.
#include "plugins/clipsky/site.h"
#include "plugins/clipsky/steps.h"
#include "plugins/runtime/script.h"

namespace clipsky {

bool fetch_page(const Settings& s) {
  plugin::Script script;
  script.http(std::string(kZipPages) + s.zip + ".html", "clipin.tmp");
  return script.message("Analyzing Page...").next_pass().write();
}

}  // namespace clipsky
