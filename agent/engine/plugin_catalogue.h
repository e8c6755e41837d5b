// The plug-in catalogue: every program in `plugins` with the display name it gives for "-n",
// built once at start-up and sorted for the New Task dialog.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "agent/engine/agent.h"

struct CatalogueEntry {
  std::string file_name;                    // such as clippage.exe
  std::optional<std::string> display_name;  // absent if the plug-in gave none
  // What lists show and sort by: the display name, or the file name where there is none.
  const std::string& shown_name() const { return display_name ? *display_name : file_name; }
};

inline constexpr int kCatalogueCapacity = 50;

// Asks the first 50 plug-ins found for their display names; sorted ignoring letter case,
// equal names in the order found.
std::vector<CatalogueEntry> scan_plugins(Agent& agent);
