// The weather clipper's variant of the HTML converter, all about tables: the page's section
// phrases start the row's cell count afresh, a row adds no line end, and a cell breaks the
// line only after text.
#pragma once

#include "plugins/runtime/html_to_doc.h"

namespace clipsky {

inline constexpr std::string_view kCellRestartTexts[] = {"currently", "as reported",
                                                         "7-day forecast", "last updated"};

inline constexpr plugin::ConverterRules kConverterRules{
    .cell_restart_texts = kCellRestartTexts,
    .row_line_end = false,
    .cell_line_end = plugin::When::kIfColumn,
};

}  // namespace clipsky
