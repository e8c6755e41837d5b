// The restaurant clipper's variant of the HTML converter: no bold level (no capitals, and an
// entity's lower-case name always gives its lower-case character). The listing page is left
// just after the end marker, so the cuisine text is the rest of the marker's line.
#pragma once

#include "plugins/runtime/html_to_doc.h"

namespace dedozozu {

inline constexpr plugin::ConverterRules kConverterRules{
    .keep_bold = false,
    .end_position = plugin::EndPosition::kAfterMarker,
};

}  // namespace dedozozu
