// A plug-in's About text: what it writes to work/data.out when started with "-a".
#pragma once

#include <string>
#include <string_view>

#include "agent/engine/agent.h"

// Starts the plug-in with "-a" (failures in a message box) and reads its text, trailing CR
// and LF removed. False if the start failed or the plug-in wrote no text file; then there is
// nothing to show.
[[nodiscard]] bool read_plugin_about(Agent& agent, std::string_view plugin, std::string& text);

// The caption of the box that shows it.
inline constexpr const char* kAboutPluginCaption = "About Plug-In";
