// What the agent knows of Palm Desktop on this computer, found once at start-up: its folder,
// the install folder name shared by all users, and the users themselves.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PalmUser {
  std::string name;          // as HotSync knows it, or the user's folder name
  std::string install_path;  // Palm folder, user folder, install folder name
};

struct PalmDesktop {
  // At most this many users are listed.
  static constexpr size_t kMaxUsers = 50;

  std::string folder = "c:\\pilot";
  std::string install_folder_name = "Install";
  std::vector<PalmUser> users;

  // The user whose name equals `target` exactly, letter case included; nullptr if none:
  // such a target is a folder path.
  const PalmUser* find_user(std::string_view target) const {
    for (const PalmUser& user : users) {
      if (user.name == target) return &user;
    }
    return nullptr;
  }
};
