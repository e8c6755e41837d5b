// Reading a folio source text: a sequence of objects, each a line with its kind and an
// optional name, then property lines that start with a tab or blanks; a TEXT property's
// text is lines of quoted strings, one cell each, or "TEXT @name" naming a TRES block.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tabpress {

// One line of an object's text: its cells, each the text between a pair of double quotes
// with doubled quotes made single again.
using TextLine = std::vector<std::string>;

struct FolioObject {
  std::string kind;        // "LABEL", "POPWINDOW", "WINDOW", "POPEDIT", "TRES"...
  std::string name;        // "Title", "tabletext", or empty
  bool has_tabs = false;   // a TABS property was given: the text is a table
  std::string text_block;  // the block named by "TEXT @name", or empty
  std::vector<TextLine> text;
};

// Reads the objects of `source`. Line ends may be CR LF or LF; keywords are compared in any
// letter case (both writers' forms occur); comment lines ("# ...") and lines that hold only
// blanks are passed over. Quoted lines that stand at the start of a line (as the quote
// clipper writes its rows) continue the text of the object before them.
std::vector<FolioObject> read_folio_source(std::string_view source);

// The cells of one text line: each quoted string is a cell; an unclosed one runs to the
// end of the line; text outside quotes, up to the next blank or tab, is a cell of its own.
TextLine split_cells(std::string_view line);

}  // namespace tabpress
