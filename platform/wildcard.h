// Wildcard patterns (`*`, `?`) over one folder, as scripts and the agent name groups of
// files: "work\*.tmp", "ziptmp\*.pdb". Letter case is ignored, as the stored tasks and
// plug-ins were written for a file system that ignores it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The folder part of a pattern: everything up to and including the last `/`, `\` or `:`.
std::string_view pattern_folder(std::string_view pattern);

// Whether a listing takes a symbolic link for what it points at, or leaves links out.
enum class Links { kFollow, kSkip };

// The files (not folders) matching `pattern`, each with the pattern's folder part in front
// (as written in the pattern), in the order the file system lists them. With Links::kSkip
// only regular files that are not links are listed.
std::vector<std::string> list_matching_files(std::string_view pattern,
                                             Links links = Links::kFollow);

// Deletes every entry but a folder matching `pattern`; a link is removed itself, never
// what it points at. Nothing is reported.
void delete_matching_files(std::string_view pattern);

// True if `name` matches the wildcard `pattern`, ignoring letter case.
bool wildcard_match(std::string_view pattern, std::string_view name);

}  // namespace platform
