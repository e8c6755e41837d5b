// A fake Palm Desktop for tests: users.dat in Palm Desktop's arrangement, a Palm folder
// with user folders, and Palm databases with a chosen header.
#pragma once

#include <cstdint>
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
