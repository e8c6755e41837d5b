// Finding the n-th occurrence of a marker in a page, the way every plug-in finds the places
// it cuts a page at.
#pragma once

#include <string_view>

#include "plugins/runtime/page_stream.h"

namespace plugin {

// Advances `page` to the n-th occurrence of `marker` (ASCII letters compared without regard
// to case; occurrences may overlap; an n of 1 or less means the first). Found: returns 0 with
// the page at the marker's first byte (`stop_at_start`) or just after its last byte. Not
// found, or an empty marker: returns -1 with the page at its end.
[[nodiscard]] int seek_to_occurrence(PageStream& page, std::string_view marker, int n,
                                     bool stop_at_start);

}  // namespace plugin
