// The weather clipper's two passes: "-s" asks the agent for the local page of the ZIP code,
// "-r0" converts its current conditions and forecast and asks for the Doc.
#pragma once

#include "plugins/clipsky/settings.h"

namespace clipsky {

// Each writes its pass's status.out; false if a work file could not be written.
[[nodiscard]] bool fetch_page(const Settings& settings);
[[nodiscard]] bool clip_weather(const Settings& settings);

}  // namespace clipsky
