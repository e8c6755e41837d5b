// The converter variants of the software-site and homepage clippers. The software site's:
// table cells are never indented, bold tags change nothing, and the site's link texts "More"
// right after a tag are dropped. The homepage's: the standard conversion.
#pragma once

#include "plugins/runtime/html_to_doc.h"

namespace clipsoft {

inline constexpr plugin::ConverterRules kConverterRules{
    .dropped_after_skip = "More",
    .keep_bold = false,
    .cell_count = plugin::When::kNever,
};

inline constexpr plugin::ConverterRules kHomeConverterRules{};

}  // namespace clipsoft
