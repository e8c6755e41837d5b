// Whole files as bytes, and the line-end helpers the tests share.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The bytes of the file at `path`; throws std::runtime_error if it can't be opened or read.
std::string read_file(const std::filesystem::path& path);
// Makes the file at `path` hold exactly `bytes`; throws std::runtime_error on any failed step.
void write_file(const std::filesystem::path& path, std::string_view bytes);
// write_file, then makes the file executable (for scripts standing in for programs).
void write_executable(const std::filesystem::path& path, std::string_view bytes);
// The names of the entries in `folder`, sorted; throws std::runtime_error if it can't be listed.
std::vector<std::string> folder_names(const std::filesystem::path& folder);
// `text` with every "\n" turned into "\r\n".
std::string crlf(std::string_view text);
// The pieces of `text` between occurrences of `line_end` (a last piece without one counts).
std::vector<std::string> split_lines(std::string_view text, std::string_view line_end = "\n");

}  // namespace kit
