// A fake Palm Desktop for tests: its registry values in a test registry file, a Palm folder
// with users.dat in Palm Desktop's arrangement and user folders, and Palm databases with a
// chosen header.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FakeUsersDatEntry {
  int16_t install_number;
  std::string name;
  std::string folder;
};

// users.dat bytes: a file header, then each user's record as Palm Desktop lays it out
// (install number, an unused byte, a zero byte, the counted name, the counted folder name),
// with filler between the records.
std::string users_dat_bytes(const std::vector<FakeUsersDatEntry>& users);

// The first bytes of a Palm database named `name` (at most 31 characters), with the
// resource bit set for a .prc, followed by `body`.
std::string palm_database_bytes(const std::string& name, bool resource,
                                const std::string& body = "records");

// Palm Desktop "installed" in the current folder, a test's base folder: its values go to the
// base folder's registry file, and the Palm folder is "Palm Desktop" there. Nothing is
// registered until the test says so.
class FakePalmDesktop {
 public:
  static constexpr const char* kPathValue = "Software\\U.S. Robotics\\Pilot Desktop\\Core\\Path";
  static constexpr const char* kOlderPathValue = "Software\\3Com\\Palm Desktop\\Core\\Path";
  static constexpr const char* kHotSyncKey =
      "Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager\\";

  FakePalmDesktop();

  // The Palm folder, absolute.
  const std::string& folder() const { return folder_; }
  std::string registry_file() const;

  // Registers the Palm folder under `value`.
  void register_folder(const char* value = kPathValue) const;
  // Sets InstallConduit<n>'s Module and Directory values.
  void set_install_conduit(int n, const std::string& module, const std::string& directory) const;
  // Makes the user folder, with an install folder of that name unless it is empty.
  void add_user_folder(const std::string& folder, const std::string& install_folder) const;
  void write_users_dat(const std::vector<FakeUsersDatEntry>& users) const;
  // The DWORD Install<n>, if set.
  std::optional<uint32_t> install_flag(int n) const;

 private:
  std::string folder_;
};
