// Pass "-s": the site's page.
#include "plugins/clipsoft/steps.h"
#include "plugins/runtime/script.h"

namespace clipsoft {

// No separator is added, so the page path must begin with "/"; the software site's path "/" yields
// the host followed by a single slash.
std::string page_address(const Site& site) {
  return "http://" + std::string(site.host) + std::string(site.page_path);
}

// The page is saved as vexain.tmp, the file clip_page opens in the next pass.
bool fetch_page(const Site& site) {
  plugin::Script script;
  return script.http(page_address(site), "vexain.tmp")
      .message("Analyzing Page...")
      .next_pass()
      .write();
}

}  // namespace clipsoft
