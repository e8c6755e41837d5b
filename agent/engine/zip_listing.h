// What a zip archive says it holds: the total size of its members once unpacked, read from
// its central directory without unpacking anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The sum of the unpacked sizes the archive at `native_path` lists for its members (zip64
// sizes included). Empty if the file can't be read or has no central directory that can be
// walked; what unzip makes of such a file is then its own matter.
std::optional<uint64_t> zip_listed_size(const std::string& native_path);
