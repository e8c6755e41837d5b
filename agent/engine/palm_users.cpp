// Finding Palm Desktop's users and raising their HotSync install flags. Palm Desktop's
// registry values and users.dat are only read; the one value written is a user's flag.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "agent/engine/hotsync.h"
#include "agent/engine/users_dat.h"
#include "platform/file_handle.h"
#include "platform/paths.h"
#include "platform/registry.h"

namespace {

constexpr std::string_view kPalmFolderValues[] = {
    "Software\\U.S. Robotics\\Pilot Desktop\\Core\\Path",
    "Software\\3Com\\Palm Desktop\\Core\\Path",
};
constexpr size_t kPalmFolderCapacity = 512;

constexpr std::string_view kHotSyncManagerKey =
    "Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager\\";
constexpr std::string_view kInstallConduitKeys[] = {"InstallConduit1", "InstallConduit2"};
constexpr size_t kConduitValueCapacity = 40;
// The Module value of HotSync's install conduit begins so, in this letter case.
constexpr std::string_view kInstallConduitModule = "inscn";

// Reads users.dat of the Palm folder whole. False, after the history line, if it can't.
bool read_users_dat(Agent& agent, std::string& bytes) {
  const std::string path = platform::native_path(agent.palm.folder + "/users.dat");
  platform::FileHandle file(std::fopen(path.c_str(), "rb"));
  std::error_code error;
  const auto size = file ? std::filesystem::file_size(path, error) : 0;
  if (!file || error) {
    agent.append_history("! ERROR: Users.dat not found");
    return false;
  }
  try {
    bytes.resize(size);
  } catch (const std::exception&) {  // std::bad_alloc, std::length_error
    agent.append_history("! ERROR: Can't allocate work buffer");
    return false;
  }
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
  return true;
}

// The install folder name that HotSync's install conduit uses, "Install" if neither conduit
// names one.
std::string install_folder_name() {
  for (std::string_view conduit : kInstallConduitKeys) {
    const std::string key = std::string(kHotSyncManagerKey) + std::string(conduit) + "\\";
    std::string module;
    std::string directory;
    if (platform::read_setting(key + "Module", module, kConduitValueCapacity) == 0 &&
        module.starts_with(kInstallConduitModule) &&
        platform::read_setting(key + "Directory", directory, kConduitValueCapacity) == 0) {
      return directory;
    }
  }
  return "Install";
}

}  // namespace

int find_palm_users(Agent& agent) {
  PalmDesktop& palm = agent.palm;
  palm.users.clear();
  bool found = false;
  for (std::string_view value : kPalmFolderValues) {
    if (platform::read_setting(value, palm.folder, kPalmFolderCapacity) == 0) {
      found = true;
      break;
    }
  }
  if (!found) {
    agent.message_box("Registry Error", "Cannot locate a path to the Palm folder");
    return -1;
  }
  palm.install_folder_name = install_folder_name();

  namespace fs = std::filesystem;
  std::error_code error;
  for (fs::directory_iterator entries(platform::native_path(palm.folder), error), end;
       !error && entries != end && palm.users.size() < PalmDesktop::kMaxUsers;
       entries.increment(error)) {
    std::error_code entry_error;
    if (!entries->is_directory(entry_error)) continue;
    const std::string folder_name = entries->path().filename().string();
    std::string install_path = palm.folder + "/" + folder_name + "/" + palm.install_folder_name;
    // A folder without an install folder (one of Palm Desktop's own) is no user.
    if (!fs::exists(platform::native_path(install_path), entry_error)) continue;
    PalmUser user{user_name_for_folder(agent, folder_name), std::move(install_path)};
    if (agent.verbose()) agent.append_history("Found user '" + user.name + "'");
    palm.users.push_back(std::move(user));
  }
  return 0;
}

std::string user_name_for_folder(Agent& agent, std::string_view folder) {
  std::string bytes;
  if (!read_users_dat(agent, bytes)) return std::string(folder);
  return user_name_in_users_dat(bytes, folder).value_or(std::string(folder));
}

int mark_user_for_install(Agent& agent, std::string_view target) {
  if (!agent.palm.find_user(target)) return -1;
  std::string bytes;
  if (!read_users_dat(agent, bytes)) return -1;
  std::optional<int16_t> number = install_number_in_users_dat(bytes, target);
  if (!number) {
    agent.append_history("! ERROR: User not found");
    return -1;
  }
  const std::string flag = std::string(kHotSyncManagerKey) + "Install" + std::to_string(*number);
  return platform::write_setting_dword(flag, 1) == 0 ? 0 : -1;
}
