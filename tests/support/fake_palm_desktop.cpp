// The fake Palm Desktop's files.
#include "tests/support/fake_palm_desktop.h"

std::string users_dat_bytes(const std::vector<FakeUsersDatEntry>& users) {
  // Filler with zero bytes in it, as Palm Desktop's own fields have.
  const std::string filler("\x03\x00\x00\x01\x7f", 5);
  std::string bytes = "\x01\x00" + filler;
  for (const FakeUsersDatEntry& user : users) {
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
  std::string header(78, '\0');
  header.replace(0, name.size(), name);
  header[33] = resource ? '\x01' : '\x08';
  header.replace(60, 8, resource ? "applTEST" : "DataTEST");
  return header + body;
}
