// The page clipper's two passes: "-s" asks the agent for every page of the list, "-r0"
// clips the fetched pages into one Doc text and asks for the database.
#pragma once

#include <string>

#include "plugins/clippage/settings.h"

namespace clippage {

// The work file that receives the page of list line i.
std::string page_file(size_t i);

// Each writes its pass's status.out; false if a work file could not be written.
[[nodiscard]] bool fetch_pages(const Settings& settings);
[[nodiscard]] bool clip_pages(Settings& settings);

}  // namespace clippage
