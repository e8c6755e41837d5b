// Keeping script file names inside `work`.
#include "agent/engine/work_path.h"

#include "agent/engine/work_files.h"

#include "platform/paths.h"

std::string refused_work_file_line(std::string_view name) {
  return "! ERROR: File name outside the work folder: " + std::string(name);
}

bool resolve_work_file(Agent& agent, std::string_view name, std::string& path) {
  if (platform::leaves_folder(name)) {
    agent.append_history(refused_work_file_line(name));
    return false;
  }
  path = std::string(work_files::kFolder) + "\\" + std::string(name);
  return true;
}
