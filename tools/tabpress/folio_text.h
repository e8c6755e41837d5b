// The text a Doc reader shows for a folio: its title, then each of its tables with every
// column padded to its widest cell, so that any Doc reader shows the table readably.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/tabpress/folio_source.h"

namespace tabpress {

// Between two columns of a row.
inline constexpr std::string_view kColumnSeparator = " | ";

// A cell as plain text: the folio markup ("<$FONT=1>", "</$UNDERLINED>"...) left out and
// every control character, such as a tab inside a cell, shown as a blank.
std::string plain_cell(std::string_view cell);

// The title (the first LABEL's text, or `fallback_title` when there is none), an empty line,
// then the tables: the text of every WINDOW with tab stops, its own or the TRES block it
// names, one row per text line with cells, an empty line before each table and between its
// rows. Lines end in LF and carry no trailing blanks.
std::string folio_doc_text(const std::vector<FolioObject>& objects,
                           std::string_view fallback_title);

}  // namespace tabpress
