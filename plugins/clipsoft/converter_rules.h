// The software-site clipper's variant of the HTML converter: table cells are never indented,
// bold tags change nothing, and the site's link texts "More" right after a tag are dropped.
#pragma once

#include "plugins/runtime/html_to_doc.h"

namespace clipsoft {

inline constexpr plugin::ConverterRules kConverterRules{
    .dropped_after_skip = "More",
    .keep_bold = false,
    .cell_count = plugin::When::kNever,
};

}  // namespace clipsoft
