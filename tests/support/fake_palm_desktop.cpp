// The fake Palm Desktop's files and registry values.
#include "tests/support/fake_palm_desktop.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/registry.h"
#include "tests/kit/file_bytes.h"
#include "tests/support/test_base_folder.h"

namespace fs = std::filesystem;

// Builds the file by appending: a fixed start, then per user the install number as two bytes low
// byte first, a fixed byte, a zero byte, a length byte and the name, a length byte and the folder
// name, then the filler again. An empty list gives only the start and one filler.
std::string users_dat_bytes(const std::vector<FakeUsersDatEntry>& users) {
  // Filler with zero bytes in it, as Palm Desktop's own fields have.
  const std::string filler("\x03\x00\x00\x01\x7f", 5);
  std::string bytes = "\x01\x00" + filler;
  for (const FakeUsersDatEntry& user : users) {
    // The int16_t is reinterpreted as unsigned so a negative number keeps its two's-complement
    // bytes; for example 258 gives bytes 0x02 then 0x01.
    const auto number = static_cast<uint16_t>(user.install_number);
    bytes += static_cast<char>(number & 0xff);
    bytes += static_cast<char>(number >> 8);
    bytes += '\x2a';
    bytes += '\0';
    bytes += static_cast<char>(user.name.size());
    bytes += user.name;
    bytes += static_cast<char>(user.folder.size());
    bytes += user.folder;
    bytes += filler;
  }
  return bytes;
}

std::string palm_database_bytes(const std::string& name, bool resource, const std::string& body) {
  // A 78-byte zeroed header: the name fills from offset 0 and the zeros after it end the name when
  // it is shorter than 32 bytes.
  std::string header(78, '\0');
  header.replace(0, name.size(), name);
  header[33] = resource ? '\x01' : '\x08';
  header.replace(60, 8, resource ? "applTEST" : "DataTEST");
  return header + body;
}

// The Palm folder is made in whatever the current folder is when the fake is built, so the test's
// base folder must already be current.
FakePalmDesktop::FakePalmDesktop() : folder_((fs::current_path() / "Palm Desktop").string()) {
  fs::create_directories(folder_);
}

std::string FakePalmDesktop::registry_file() const {
  return platform::registry_file_path();
}

void FakePalmDesktop::register_folder(const char* value) const {
  EXPECT_EQ(platform::write_setting_text(value, folder_), 0);
}

void FakePalmDesktop::set_install_conduit(int n, const std::string& module,
                                          const std::string& directory) const {
  // For n = 2 the values go to kHotSyncKey + "InstallConduit2\Module" and "...\Directory"; a
  // failed write is reported by EXPECT_EQ but the test goes on.
  const std::string key = kHotSyncKey + ("InstallConduit" + std::to_string(n)) + "\\";
  EXPECT_EQ(platform::write_setting_text(key + "Module", module), 0);
  EXPECT_EQ(platform::write_setting_text(key + "Directory", directory), 0);
}

void FakePalmDesktop::add_user_folder(const std::string& folder,
                                      const std::string& install_folder) const {
  fs::create_directories(folder_ + "/" + folder);
  // An empty install folder name would otherwise make the same user folder again.
  if (!install_folder.empty())
    fs::create_directories(folder_ + "/" + folder + "/" + install_folder);
}

void FakePalmDesktop::write_users_dat(const std::vector<FakeUsersDatEntry>& users) const {
  kit::write_file(folder_ + "/users.dat", users_dat_bytes(users));
}

// Any read failure, a non-DWORD type or a size other than 4 bytes counts as unset.
std::optional<uint32_t> FakePalmDesktop::install_flag(int n) const {
  platform::RegistryValue value;
  if (platform::read_setting(kHotSyncKey + ("Install" + std::to_string(n)), value) != 0 ||
      value.type != platform::REG_DWORD || value.data.size() != 4) {
    return std::nullopt;
  }
  uint32_t number = 0;
  // The bytes are read low byte first: data {0x2a, 0, 0, 0} gives 42.
  for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(value.data[i]);
  return number;
}
