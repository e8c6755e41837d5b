// The downloader's settings and the one script it writes: fetch the file, unzip it if it is
// an archive, install the Palm files.
#pragma once

#include <string>
#include <string_view>

#include "plugins/runtime/maker.h"

namespace fetchfile {

struct Settings {
  std::string source{plugin::maker::kWebSite};  // URL or local path of a .prc, .pdb or .zip
  std::string member;                           // the file to take out of the zip; empty for all
};

// Both settings are text values of 200-byte buffers.
void read_settings(Settings& settings);

// More than four characters ending in ".zip", in any letter case.
bool is_zip_archive(std::string_view source);

// Writes status.out for "-s"; false if it could not be written.
[[nodiscard]] bool write_fetch_script(const Settings& settings);

}  // namespace fetchfile
