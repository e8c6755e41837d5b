// The catalogue scan.
#include "agent/engine/plugin_catalogue.h"

#include <unistd.h>

#include <algorithm>

#include "agent/engine/launcher.h"
#include "agent/engine/work_files.h"
#include "platform/ascii.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/wildcard.h"

// Each plug-in is started in turn and its data.out is read back as its name. The entries are then
// ordered by shown_name.
std::vector<CatalogueEntry> scan_plugins(Agent& agent) {
  std::vector<CatalogueEntry> entries;
  for (const std::string& path : platform::list_matching_files("plugins\\*.exe")) {
    // Plug-ins past the fiftieth, in the order the listing returns them, are never started.
    if (static_cast<int>(entries.size()) >= kCatalogueCapacity) break;
    CatalogueEntry entry{std::string(platform::file_name_part(path)), std::nullopt};
    // Without this, a plug-in that writes no data.out would get the name the previous plug-in left
    // there.
    unlink(work_files::kData);
    std::string name;
    // The name is kept only when the launch returns 0 and the file can be read. Otherwise
    // display_name stays empty and lists show the file name.
    if (launch_plugin(agent, entry.file_name, "-n", 3, 0, LaunchReport::kHistory) == 0 &&
        platform::read_whole_text(work_files::kData, name)) {
      entry.display_name = std::move(name);
    }
    entries.push_back(std::move(entry));
  }
  // stable_sort keeps names that differ only in case in the order they were found.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const CatalogueEntry& a, const CatalogueEntry& b) {
                     return platform::ascii_iless(a.shown_name(), b.shown_name());
                   });
  return entries;
}
