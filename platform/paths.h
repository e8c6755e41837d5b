// Paths as the system's files and scripts write them: `\` and `/` both separate folders.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The path with every backslash turned into a slash, ready for the file system.
std::string native_path(std::string_view path);

// The file name after the last `\`, `/` or `:`.
std::string_view file_name_part(std::string_view path);

// True for an absolute path or one with a `..` component: such a path can leave the folder
// it is meant to stay in.
bool leaves_folder(std::string_view relative_path);

// True if `name` is a plain file name: not empty, no separator, not `.` or `..`.
bool is_plain_file_name(std::string_view name);

}  // namespace platform
