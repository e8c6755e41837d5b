// The plug-in's work files and the two ways it writes text into them. A plug-in runs in the
// agent's work folder, so the names are relative to the current directory.
#pragma once

#include <string_view>

namespace plugin {

inline constexpr std::string_view kParamsFile = "params.in";
inline constexpr std::string_view kDataFile = "data.out";
inline constexpr std::string_view kStatusFile = "status.out";

// Creates or empties `file` and writes `text` in text mode ("\n" becomes CR LF; no line end
// is added). A file that can't be opened is skipped silently.
void write_text_file(std::string_view file, std::string_view text);

// Writes `text` in text mode at the end of `file`, which must exist: a missing file is never
// created, and nothing is reported.
void append_text_file(std::string_view file, std::string_view text);

}  // namespace plugin
