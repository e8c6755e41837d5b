// The restaurant clipper's variant of the HTML converter: no bold level (no capitals), and
// the listing page, read as text, is left where the classic look-ahead leaves it after the
// end marker, so the cuisine text that follows it is read from there.
#pragma once

#include "plugins/runtime/html_to_doc.h"

namespace dedozozu {

inline constexpr plugin::ConverterRules kConverterRules{
    .keep_bold = false,
    .end_position = plugin::EndPosition::kLookAheadLess33,
};

}  // namespace dedozozu
