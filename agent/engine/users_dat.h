// Reading Palm Desktop's users.dat. Only this arrangement around each user is relied on:
//   name - 5: install number, signed 16-bit little-endian
//   name - 2: a zero byte
//   name - 1: length of the user's name
//   name:     the user's name, then a length byte and the user's folder name
// The rest of the file is Palm Desktop's own. Every look-up stays inside the bytes it is
// given, so a damaged file reads as one that does not hold the user.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The user's name for `folder`: found at the last occurrence of the folder name preceded by
// its length byte; the name runs from two bytes after the nearest zero byte before that
// length byte up to it. Nothing if the folder name is not there or the name can't be read.
std::optional<std::string> user_name_in_users_dat(std::string_view bytes, std::string_view folder);

// The install number of the user `name`: taken at the first occurrence of the name preceded
// by its length byte. Nothing if the name is not there.
std::optional<int16_t> install_number_in_users_dat(std::string_view bytes, std::string_view name);
