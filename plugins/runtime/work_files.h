// The plug-in's work files and the two ways it writes text into them. A plug-in runs in the
// agent's work folder, so the names are relative to the current directory.
#pragma once

#include <string_view>

namespace plugin {

inline constexpr std::string_view kParamsFile = "params.in";
inline constexpr std::string_view kDataFile = "data.out";
inline constexpr std::string_view kStatusFile = "status.out";

// Creates or empties `file` and writes `text` in text mode ("\n" becomes CR LF; no line end
// is added). False if the file can't be opened, or if a write or the close fails; a file
// that was not written whole is removed, so that the agent never reads half of it.
[[nodiscard]] bool write_text_file(std::string_view file, std::string_view text);

// Writes `text` in text mode at the end of `file`, which must exist: a missing file is never
// created. False if nothing could be written (also for a missing file) or a write or the
// close failed.
[[nodiscard]] bool append_text_file(std::string_view file, std::string_view text);

}  // namespace plugin
