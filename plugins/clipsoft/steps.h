// The two passes of the software-site and homepage clippers: "-s" asks the agent for the
// site's page, "-r0" converts its sections and asks for the Doc.
#pragma once

#include <string>

#include "plugins/clipsoft/settings.h"
#include "plugins/clipsoft/site.h"

namespace clipsoft {

// The page's address: the site's host and page path.
std::string page_address(const Site& site);

// Each writes its pass's status.out; false if a work file could not be written.
[[nodiscard]] bool fetch_page(const Site& site);
[[nodiscard]] bool clip_page(const Site& site, const Settings& settings);

}  // namespace clipsoft
