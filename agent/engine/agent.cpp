// The agent's shared state.
#include "agent/engine/agent.h"

#include <filesystem>

// If current_path fails it sets `error` and returns an empty path, so base_folder is left empty.
Agent::Agent(FrontEnd& front_end) : front(front_end) {
  std::error_code error;
  base_folder = std::filesystem::current_path(error).string();
}
