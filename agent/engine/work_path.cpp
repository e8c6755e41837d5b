// Keeping script file names inside `work`.
#include "agent/engine/work_path.h"

#include <algorithm>
#include <filesystem>

#include "agent/engine/work_files.h"
#include "platform/paths.h"

namespace {

bool inside(const std::filesystem::path& folder, const std::filesystem::path& path) {
  auto [end_of_folder, end_of_path] =
      std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end_of_folder == folder.end();
}

// True if `name`, with every link among its existing components followed, still names
// something inside `work`. A plug-in can leave a link in `work` ("out -> /home/me"): the
// name "out\x" has no `..`, yet reaches outside. A link that leads nowhere is refused too:
// writing through it would create its target.
bool stays_inside_work(const Agent& agent, std::string_view name) {
  namespace fs = std::filesystem;
  const fs::path base = agent.base_folder.empty() ? fs::path(".") : fs::path(agent.base_folder);
  std::error_code error;
  const fs::path work = fs::canonical(base / work_files::kFolder, error);
  if (error) return true;  // no `work` yet: nothing in it can be a link
  fs::path reached = work;
  for (const fs::path& component : fs::path(platform::native_path(name))) {
    if (component.empty() || component == ".") continue;
    reached /= component;
    const fs::file_status status = fs::symlink_status(reached, error);
    if (error || !fs::exists(status)) return true;  // the rest does not exist yet
    if (!fs::is_symlink(status)) continue;
    reached = fs::canonical(reached, error);
    if (error || !inside(work, reached)) return false;
  }
  return true;
}

}  // namespace

std::string refused_work_file_line(std::string_view name) {
  return "! ERROR: File name outside the work folder: " + std::string(name);
}

bool resolve_work_file(Agent& agent, std::string_view name, std::string& path) {
  if (platform::leaves_folder(name) || !stays_inside_work(agent, name)) {
    agent.append_history(refused_work_file_line(name));
    return false;
  }
  path = std::string(work_files::kFolder) + "\\" + std::string(name);
  return true;
}
