// The converter variant of the stock quote and auction clippers, one for both sites: the
// sites' small print is dropped with its font tag, the letters INFO are dropped wherever they
// stand, superscripts are unknown tags, and a table cell counts and breaks the line only
// after text.
#pragma once

#include "plugins/runtime/html_to_doc.h"

namespace clipstock {

// While any skip is set: size="-2 (nine positions consumed) moves its end to after "/font>".
inline constexpr plugin::SkipRule kSmallPrint[] = {{"size=\"-2", 9, "/font>"}};
inline constexpr std::string_view kDroppedTexts[] = {"INFO"};

inline constexpr plugin::ConverterRules kConverterRules{
    .skip_redirects = kSmallPrint,
    .dropped_texts = kDroppedTexts,
    .sup_parentheses = false,
    .cell_count = plugin::When::kIfColumn,
    .cell_line_end = plugin::When::kIfColumn,
};

}  // namespace clipstock
