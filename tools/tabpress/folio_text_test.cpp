// Folio sources as both writers write them, read and laid out as the Doc text shows them.
#include <gtest/gtest.h>

#include <string>

#include "tests/kit/file_bytes.h"
#include "tools/tabpress/folio_source.h"
#include "tools/tabpress/folio_text.h"

namespace tabpress {
namespace {

using kit::crlf;

// The spreadsheet converter's shape: a head, a TRES block with the column letters over
// leftover blanks, numbered rows, the row opened after the last line end, and the table
// window naming the block, whose last line has no line end.
const std::string kSheetFolio = crlf(
    "LABEL\n\tX\t1\n\tY\t1\n\tFONT\t1\n\tSTYLE\tINVERTED\t\n\tTEXT \" Prices \"\n"
    "POPWINDOW\n\tBX\t128\n\tBTEXT\t\"?\"\n\tSTYLE\tALIGN_CENTER\n\tTEXT\n\t\t\" \"\n"
    "\t\t\"<$FONT=1>Prices</$FONT>\"\n\t\t\"created using Pelliver\"\n"
    "# Routines:\nWINDOW \n\tX\t1\n\tSTYLE\tNO_BORDER\n\tTEXT\n"
    "\t\t\"Scroll: Up/Down/Addr/ToDo \"\n"
    "TRES tabletext\n  TEXT\n\n"
    "\t\" \" \"<$FONT=1>A</$FONT>\" \"<$FONT=1>B</$FONT>\"           \n"
    "\t\"<$FONT=1>1</$FONT>\" \"Item\" \"Cost \"\"each\"\"\"\n"
    "\t\"<$FONT=1>2</$FONT>\" \"Tea\" \"2\"\n\t\n"
    "POPEDIT\n\tBTEXT\t\"Edit\"\n  STYLE REGISTER\n\tTEXT @tabletext\n"
    "\nWINDOW\n\tX\t1\n\tTABS\t15 80 340\n\tSTYLE BUTTON_SCROLL_K\n\tTEXT @tabletext\n"
    "\tTABS 20 44 64 ");

const std::string kSheetText =
    "Prices\n"
    "\n"
    "  | A    | B\n"
    "\n"
    "1 | Item | Cost \"each\"\n"
    "\n"
    "2 | Tea  | 2\n";

// The quote clipper's shape: lower-case keywords, values after a blank, the table's text in
// the window itself, a tab inside a heading cell, rows that start at the line's beginning
// and empty lines between them.
const std::string kQuoteFolio = crlf(
    "LABEL Title\n\tX\t1\n\tFONT\t1\n\tSTYLE\tINVERTED\t\n\tTEXT \" Stock Quotes \"\n"
    "POPWINDOW\n\tBX\t127\n\tTEXT\n\t\t\" \"\n\t\t\"<$FONT=1>Stock Quotes</$FONT>\"\n"
    "WINDOW\n\tX 2\n\tY 127\n\tSTYLE NO_BORDER ALIGN_CENTER\n\tTEXT\n\t\"quotes.example\"\n"
    "\t\"Inform, educate, and amuse.\"\n"
    "WINDOW\n\tX 2\n\tY 15\n\th 109\n\tSTYLE VERT_RULE HORIZ_RULE ALIGN_CENTER BUTTON_SCROLL_E\n"
    "\tTABS 37 82 127 172 217 262 327\n\tTEXT\n"
    "\t\"<$font=1>TICKER</$font>\" \"<$font=1>PRICE $</$font>\" \"<$font=1>HIGH\tLOW</$font>\" \n"
    "\n\"ABC\" \"12.50\" \"13.00 12.10\" \n\n\n\"XYZ\" \"3.1\" \"3.2 3.0\" \n");

const std::string kQuoteText =
    "Stock Quotes\n"
    "\n"
    "TICKER | PRICE $ | HIGH LOW\n"
    "\n"
    "ABC    | 12.50   | 13.00 12.10\n"
    "\n"
    "XYZ    | 3.1     | 3.2 3.0\n";

TEST(FolioText, BothWritersSourcesShowTitleAndTable) {
  const struct {
    const char* what;
    std::string source;
    std::string text;
  } cases[] = {
      {"spreadsheet converter", kSheetFolio, kSheetText},
      {"spreadsheet converter, LF line ends",
       [] {
         std::string lf = kSheetFolio;
         std::erase(lf, '\r');
         return lf;
       }(),
       kSheetText},
      {"quote clipper", kQuoteFolio, kQuoteText},
      {"no label: the database name is the title", "WINDOW\n\tTABS 10\n\tTEXT \"a\" \"b\"\n",
       "Fallback\n\na | b\n"},
      {"a window without tab stops is no table", "LABEL\n\tTEXT \"T\"\nWINDOW\n\tTEXT \"x\"\n",
       "T\n"},
      {"a window naming a missing block is an empty table",
       "LABEL\n\tTEXT \"T\"\nWINDOW\n\tTABS 1\n\tTEXT @nothing\n", "T\n\n"},
      {"two tables", "WINDOW\n\tTABS 1\n\tTEXT \"a\"\nWINDOW\n\tTABS 1\n\tTEXT\n\t\"bb\" \"c\"\n",
       "Fallback\n\na\n\nbb | c\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(folio_doc_text(read_folio_source(c.source), "Fallback"), c.text) << c.what;
  }
}

TEST(FolioText, CellsAndMarkup) {
  const struct {
    std::string line;
    TextLine cells;
  } cases[] = {
      {"\"a\" \"b c\"  \"\"", {"a", "b c", ""}},
      {"\"say \"\"hi\"\"\" ", {"say \"hi\""}},
      {"\"open cell", {"open cell"}},
      {"\"a\"b \"c\"", {"a", "b", "c"}},  // text after a closing quote is a cell of its own
      {"loose \"q\"", {"loose", "q"}},
      {"   ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(split_cells(c.line), c.cells) << c.line;

  const struct {
    std::string cell;
    std::string plain;
  } plain[] = {
      {"<$FONT=1>12</$FONT>", "12"},
      {"<$UNDERLINED>Buttons:</$UNDERLINED>", "Buttons:"},
      {"<$font=1>a</$font>", "a"},
      {"a < b <$ c", "a < b <$ c"},  // no closing '>': text, not markup
      {"<b>x</b>", "<b>x</b>"},      // only the folio's own markup is removed
      {"tab\there\x01", "tab here "},
      {"caf\xE9", "caf\xE9"},
  };
  for (const auto& c : plain) EXPECT_EQ(plain_cell(c.cell), c.plain) << c.cell;
}

}  // namespace
}  // namespace tabpress
