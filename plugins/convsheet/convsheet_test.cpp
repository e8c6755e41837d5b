// convsheet.exe run as the agent runs it, in a fresh work folder: its texts and form, the
// fetch script, and CSV files turned into folio sources compared byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "plugins/runtime/maker.h"
#include "plugins/runtime/test_support/plugin_run.h"
#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"

namespace {

using plugin_test::run_plugin;
using Files = std::vector<std::string>;

using kit::crlf;

const std::string kUpdate(plugin::maker::kUpdateServer);
const std::string kMaker(plugin::maker::kCopyrightLine);

// In the form as -p prints it, each keyword line's first number equals the count of lines after
// it: UPDATE 3 is followed by the program, the download URL and its caption.
const std::string kForm =
    "[ Unnamed .CSV Table ]\n"
    "UPDATE 3\n"
    "convsheet.exe\n" +
    kUpdate + "/download/plugins/convsheet.zip\n" +
    "Update CSV Plug-in\n"
    "FILE 2 250 200\n"
    "C:\\sheet.csv\n"
    "CSV File Location (or URL)\n"
    "TEXT 2 250 32\n"
    "Spreadsheet\n"
    "Palm File Name\n"
    "CHECKBOX 7 0 0 1 0 0 0\n"
    "Add Date to Name\n"
    "Add Time to Name\n"
    "Add row/col headers\n"
    "Skip first row\n"
    "Skip empty rows\n"
    "Add edit button\n"
    "Options\n"
    "NUMBER 2 50 4\n"
    "500\n"
    "Maximum Column Width\n";

// This text is the shared tail of the -a answer and of the banner for unknown switches, and it
// begins with the line end that follows the maker line.
const std::string kDescription =
    "\nThis module converts .CSV (comma-separated value)\nfiles exported from spreadsheets and "
    "databases\ninto Tabulon folios for viewing\non the Palm.\n";

TEST(Convsheet, AnswersNameAboutAndForm) {
  struct {
    const char* arg;
    std::string data;
  } cases[] = {
      {"-n", "* Spreadsheet/Database Converter (.CSV format)"},
      {"-a", crlf("Quorvex CSV Converter Module\nVersion Version 1.00 November 16, 2000\n" +
                  kMaker + kDescription)},
      {"-p", crlf(kForm)},
  };
  for (auto& c : cases) plugin_test::expect_answer("convsheet.exe", c.arg, c.data);
  // The form's line ends add up as 1 title line, 4 UPDATE, 3 FILE, 3 TEXT, 8 CHECKBOX and 3 NUMBER
  // lines, which makes 22.
  EXPECT_EQ(std::count(kForm.begin(), kForm.end(), '\n'), 22);
}

// First comes the error answer; then each listed argument, being neither a known pass nor a query,
// must print only the banner and write no file.
TEST(Convsheet, ErrorSwitchAndBanner) {
  plugin_test::expect_error_answer("convsheet.exe", "ERROR: Could not fetch requested file");

  const std::string banner =
      "Quorvex CSV Spreadsheet Module\nVersion 1.00 November 16, 2000\n" + kMaker + kDescription;
  // An empty string stands for running with no argument at all, while -S, -r1 and -s0 show that a
  // switch must match exactly to start a pass.
  for (const char* arg : {"", "-x", "-S", "-r1", "-s0"}) {
    kit::TempFolder empty;
    EXPECT_EQ(run_plugin(empty.path(), "convsheet.exe",
                         *arg ? std::optional<std::string>(arg) : std::nullopt)
                  .out,
              banner)
        << arg;
    EXPECT_EQ(kit::folder_names(empty.path()), Files{}) << arg;
  }
}

// The -s pass writes a script that has the agent download the CSV location into csvin.tmp, show a
// message and return for the next pass.
TEST(Convsheet, FetchScript) {
  const struct {
    const char* what;
    std::optional<std::string> params;
    std::string status;
  } cases[] = {
      {"built-in default", std::nullopt,
       "HTTP sheet.csv csvin.tmp\r\nMESSAGE Analyzing file...\r\nRETURN\r\n"},
      {"the default form", crlf(kForm),
       "HTTP C:\\sheet.csv csvin.tmp\r\nMESSAGE Analyzing file...\r\nRETURN\r\n"},
      {"a URL", "http://127.0.0.1/t.csv\nCSV File Location (or URL)\n",
       "HTTP http://127.0.0.1/t.csv csvin.tmp\r\nMESSAGE Analyzing file...\r\nRETURN\r\n"},
  };
  for (const auto& c : cases) {
    kit::TempFolder folder;
    // Without params.in the location stays the Settings default sheet.csv, and a params.in holding
    // only the location caption still sets it.
    if (c.params) kit::write_file(folder / "params.in", *c.params);
    run_plugin(folder.path(), "convsheet.exe", "-s");
    EXPECT_EQ(kit::read_file(folder / "status.out"), c.status) << c.what;
  }
}

// The folio head for the name `name` (already with its quotes doubled), without and with
// the edit button's note.
std::string head(const std::string& name, bool edit = false) {
  // This mirrors write_head: the title appears twice, in the inverted label and in the help
  // window's font-1 line, and the edit note goes just before the routines window.
  std::string text =
      "LABEL\n\tX\t1\n\tY\t1\n\tFONT\t1\n\tSTYLE\tINVERTED\t\n\tTEXT \" " + name + " \"\n" +
      "POPWINDOW\n\tBX\t128\n\tBY\t1\n\tBW\t15\n\tBH\t11\n\tBTEXT\t\"?\"\n\tX\t10\n\tY\t25\n"
      "\tW\t140\n\tH\t121\n\tSTYLE\tALIGN_CENTER\n\tTEXT\n\t\t\" \"\n"
      "\t\t\"<$FONT=1>" +
      name + "</$FONT>\"\n\t\t\"created using Pelliver\"\n";
  // The maker lines come in the same order as kMakerLines in steps.cpp.
  for (std::string_view line : {plugin::maker::kCopyrightNotice[0],
                                plugin::maker::kCopyrightNotice[1], plugin::maker::kRightsLine}) {
    text += "\t\t\"" + std::string(line) + "\"\n";
  }
  text +=
      "\t\t\" \"\n\t\t\"<$UNDERLINED>Buttons:</$UNDERLINED>\"\n\t\t\"VScroll: Page Up/Down\"\n"
      "\t\t\"HScroll: Addr/ToDo \"\n";
  if (edit) {
    text +=
        "\n\t\t\" \"\n\t\t\"Tap 'Edit' button to modify raw table data.  Use TAB stroke to "
        "separate columns, RETURN for next row.\"\n";
  }
  return text +
         "# Routines:\nWINDOW \n\tX\t1\n\tY\t148\n\tW\t158-20\n\tH\t13\n\tSTYLE\tNO_BORDER\n"
         "\tTEXT\n\t\t\"Scroll: Up/Down/Addr/ToDo \"\nTRES tabletext\n  TEXT\n";
}

// This window is written between the table rows and the table window, and only when the edit
// button is on.
const std::string kEditWindow =
    "\nPOPEDIT\n\tBX\t142-4\n\tBY\t148-1\n\tBW\t17+4\n\tBH\t12\n\tBTEXT\t\"Edit\"\n\tX\t10\n"
    "\tY\t10\n\tW\t140\n\tH\t141\n  STYLE REGISTER\n\tTEXT @tabletext\n";

// The table window up to its tab stops, without and with headers.
std::string table_window(bool headers) {
  // The stops after TABS are added by the caller: with_headers puts 20 first for the row-number
  // column, and plain adds nothing.
  return std::string(
             "\nWINDOW\n\tX\t1\n\tY\t15\n\tW\t158\n\tH\t140-12\n\tTABS\t15 80 340\n"
             "\tSTYLE BUTTON_SCROLL_K\n\tSTYLE\tHORIZ_RULE VERT_RULE\n") +
         (headers ? "\tSTYLE\tALIGN_CENTER_START\n" : "") + "\tTEXT @tabletext\n\tTABS ";
}

// The column-letter row over the header place: CR LF and the corner cell, the letters,
// then what is left of the 320 blanks and the place's line end.
std::string letters(const std::string& cells) {
  // The corner cell over the row numbers is a quoted blank, and the CR LF here counts as two
  // bytes, as it does in the file.
  std::string row = "\r\n\t\" \" " + cells;
  // A row shorter than 320 bytes is padded to 320; one column gives 7 + 21 = 28 bytes and 292
  // blanks, while 15 columns give 7 + 315 = 322 bytes and no blanks.
  return row + std::string(row.size() < 320 ? 320 - row.size() : 0, ' ') + "\r\n";
}

std::string letter_cells(int columns) {
  std::string cells;
  for (int j = 0; j < columns; ++j) {
    // Columns past Z take two letters, from j / 26 and j % 26, so j = 26 gives BA and j = 27 gives
    // BB.
    std::string label = j < 26 ? std::string(1, char('A' + j))
                               : std::string{char('A' + j / 26), char('A' + j % 26)};
    cells += "\"<$FONT=1>" + label + "</$FONT>\" ";
  }
  return cells;
}

// Row numbers count from 1 over the rows actually written, after a skipped first row and without
// the skipped empty rows.
std::string numbered(int row, const std::string& cells) {
  return "\"<$FONT=1>" + std::to_string(row) + "</$FONT>\" " + cells + "\n";
}

// params.in with the default form's captions: the check-box states in form order (date,
// time, headers, skip first row, skip empty rows, edit button) and the maximum width.
std::string params(const std::string& states, const std::string& width = "500",
                   const std::string& name = "Spreadsheet") {
  // Builds params.in as the agent writes it, with CR LF line ends and the location C:\sheet.csv,
  // with the name and maximum width as given.
  return crlf("[ Unnamed .CSV Table ]\nC:\\sheet.csv\nCSV File Location (or URL)\n" + name +
              "\nPalm File Name\nCHECKBOX 7 " + states +
              "\nAdd Date to Name\nAdd Time to Name\nAdd row/col headers\nSkip first row\n"
              "Skip empty rows\nAdd edit button\nOptions\nNUMBER 2 50\n" +
              width + "\nMaximum Column Width\n");
}

const std::string kPlain = "0 0 0 0 0 0";    // no headers
const std::string kHeaders = "0 0 1 0 0 0";  // the form's default

struct SheetCase {
  const char* what;
  std::string csv;
  std::string params;
  std::string folio;  // csvout.tmp after the head
};

std::string plain(const std::string& rows, const std::string& stops) {
  // Rows open with the first tab and end with the tab opened by the last row's end, followed by
  // the table window and its stops.
  return crlf("\t" + rows + "\t" + table_window(false)) + stops;
}

std::string with_headers(const std::string& letter_row, const std::string& rows,
                         const std::string& stops) {
  // The letter row is built with its own CR LF, so it is added outside crlf; the "20 " stop closes
  // the row-number column.
  return letter_row + crlf("\t" + rows + "\t" + table_window(true)) + "20 " + stops;
}

// Gives "a,a,...,a" with `count` cells; many_cells gives the same cells as they are written in a
// row.
std::string many_columns(int count) {
  std::string line;
  for (int j = 0; j < count; ++j) line += j ? ",a" : "a";
  return line;
}

std::string many_cells(int count) {
  std::string cells;
  for (int j = 0; j < count; ++j) cells += j ? " \"a\"" : "\"a\"";
  return cells;
}

std::string many_stops(int count) {  // 'a' measures 5, raised to 16 by the headers
  std::string stops;
  // Column j's stop is 20 + 20j, that is 20 for the row numbers and then 16 + 4 per column; three
  // columns give 40 60 80.
  for (int j = 1; j <= count; ++j) stops += std::to_string(20 + 20 * j) + " ";
  return stops;
}

// Worked stops: "b,c" measures 5 + 3 + 4 = 12, so its stop is 9 + 12 + 4 = 25; "say "hi"" measures
// 4+5+6+3+5+2 = 25, giving 29; sixty 'a' measure 300, cut to 200, giving 204.
const SheetCase kSheets[] = {
    {"a quoted cell keeps its comma", "a,\"b,c\",d\n", params(kPlain),
     plain("\"a\" \"b,c\" \"d\"\n", "9 25 34 ")},
    {"doubled quotes are written doubled and not measured", "\"say \"\"hi\"\"\"\n", params(kPlain),
     plain("\"say \"\"hi\"\"\"\n", "29 ")},
    {"W measures 8 without headers", "W\n", params(kPlain), plain("\"W\"\n", "12 ")},
    {"W is raised to 16 with headers", "W\n", params(kHeaders),
     with_headers(letters(letter_cells(1)), numbered(1, "\"W\""), "40 ")},
    {"300 pixels against a maximum of 200", std::string(60, 'a') + "\n", params(kPlain, "200"),
     plain("\"" + std::string(60, 'a') + "\"\n", "204 ")},
    {"an empty column ends the stops and the letters", "a,,c\nd,,f\n", params(kHeaders),
     with_headers(letters(letter_cells(1)),
                  numbered(1, "\"a\" \"\" \"c\"") + "\t" + numbered(2, "\"d\" \"\" \"f\""), "40 ")},
    {"empty lines are rows of one empty cell", "\na\n\n", params(kPlain),
     plain("\"\"\n\t\"a\"\n\t\"\"\n", "9 ")},
    {"skip empty rows", "\na\n\n\r\nb\n", params("0 0 0 0 1 0"), plain("\"a\"\n\t\"b\"\n", "9 ")},
    {"skip first row, whose quoted line break does not end it", "\"x\ny\",z\nb\n",
     params("0 0 0 1 0 0"), plain("\"b\"\n", "9 ")},
    {"CR LF and a lone CR end rows", "a\r\nb\rc\n", params(kPlain),
     plain("\"a\"\n\t\"b\"\n\t\"c\"\n", "9 ")},
    {"leading blanks are written, not measured, and dropped before a quote", "  a,  \"b\"\n",
     params(kPlain), plain("\"  a\" \"b\"\n", "9 18 ")},
    {"a line break inside quotes drops the rest of the cell", "\"a\nb c\",d\n", params(kPlain),
     plain("\"a\" \"d\"\n", "9 18 ")},
    {"the 27th column is labelled BA", many_columns(27) + "\n", params(kHeaders),
     with_headers(letters(letter_cells(27)), numbered(1, many_cells(27)), many_stops(27))},
    {"105 columns: 100 measured, stops and letters for 64", many_columns(105) + "\n",
     params(kHeaders),
     with_headers(letters(letter_cells(64)), numbered(1, many_cells(105)), many_stops(64))},
    {"edit button", "a\n", params("0 0 0 0 0 1"),
     crlf("\t\"a\"\n\t" + kEditWindow + table_window(false)) + "9 "},
    // Mended: the letter row of 15 columns or more gets a place of its size.
    {"15 columns keep their letter row's line end", many_columns(15) + "\n", params(kHeaders),
     with_headers("\r\n\t\" \" " + letter_cells(15) + "\r\n", numbered(1, many_cells(15)),
                  many_stops(15))},
    // Mended: the end of the input ends the row.
    {"last line without a line end", "a,b", params(kPlain), plain("\"a\" \"b\"\n", "9 18 ")},
    {"a trailing comma at the end gives an empty cell", "a,", params(kPlain),
     plain("\"a\" \"\"\n", "9 ")},
    {"an open quoted cell at the end is closed", "a,\"b c", params(kPlain),
     plain("\"a\" \"b c\"\n", "9 25 ")},
    {"an open multi-line cell at the end is closed", "\"a\nb", params(kPlain),
     plain("\"a\"\n", "9 ")},
    {"the end after a final line end opens no row", "a\n", params(kHeaders),
     with_headers(letters(letter_cells(1)), numbered(1, "\"a\""), "40 ")},
    // Mended: text after a closing quote is dropped up to the next comma or line end.
    {"text after a closing quote", "\"a\"xy,b\n\"c\" d\ne\n", params(kPlain),
     plain("\"a\" \"b\"\n\t\"c\"\n\t\"e\"\n", "9 18 ")},
    {"a doubled quote after a line break inside quotes stays dropped",
     "\"a\nb\"\"c\",d\n\"e\nf\"g,h\ni\n", params(kPlain),
     plain("\"a\" \"d\"\n\t\"e\" \"h\"\n\t\"i\"\n", "9 18 ")},
    // Mended: a double quote inside an unquoted cell is written doubled, measured once.
    {"a quote inside an unquoted cell", "a\"b,c\n", params(kPlain),
     plain("\"a\"\"b\" \"c\"\n", "18 26 ")},
    // Mended: blanks dropped before a quoted cell never stay at the end of the file.
    {"many blanks before a quoted cell", std::string(400, ' ') + "\"a\"\n", params(kPlain),
     plain("\"a\"\n", "9 ")},
};

// The -r0 pass converts csvin.tmp directly; for example "a"b" measures 5 + 4 + 5 = 14, so its stop
// is 18, and "c" then adds 4 + 4 to reach 26.
TEST(Convsheet, TurnsCsvIntoFolioSource) {
  for (const SheetCase& c : kSheets) {
    kit::TempFolder folder;
    kit::write_file(folder / "params.in", c.params);
    kit::write_file(folder / "csvin.tmp", c.csv);
    run_plugin(folder.path(), "convsheet.exe", "-r0");
    // The edit head is chosen only for the exact states 0 0 0 0 0 1; a case that mixes the edit
    // button with other options would be expected without the edit note.
    bool edit = c.params.find("CHECKBOX 7 0 0 0 0 0 1") != std::string::npos;
    EXPECT_EQ(kit::read_file(folder / "csvout.tmp"), crlf(head("Spreadsheet", edit)) + c.folio)
        << c.what;
    EXPECT_EQ(kit::read_file(folder / "status.out"),
              "MAKEFOLIO csvout.tmp \"Spreadsheet\"\r\nDONE\r\n")
        << c.what;
  }
}

// The head shows the name as read, with its quotes doubled, while the date and time suffix and the
// cut to 31 characters show only in the MAKEFOLIO command.
TEST(Convsheet, FolioNameInTheHeadAndTheBuildCommand) {
  const struct {
    const char* what;
    std::string params;
    std::string head_name;
    std::string status_name;
  } cases[] = {
      {"no params.in: the built-in defaults", "", "SpreadSheet", "SpreadSheet"},
      // Mended: the head's quoted strings carry the quote doubled, the command unchanged.
      {"a double quote in the name", params(kHeaders, "500", "My \"Q\""), "My \"\"Q\"\"",
       "My \"Q\""},
      {"30 characters and the date are cut to 31",
       params("1 0 1 0 0 0", "500", std::string(30, 'n')), std::string(30, 'n'),
       std::string(30, 'n') + " "},
      {"40 characters are cut to 31 in the command only",
       params(kHeaders, "500", std::string(40, 'l')), std::string(40, 'l'), std::string(31, 'l')},
  };
  for (const auto& c : cases) {
    kit::TempFolder folder;
    // An empty params text means no params.in, so the Settings defaults give the name SpreadSheet.
    if (!c.params.empty()) kit::write_file(folder / "params.in", c.params);
    kit::write_file(folder / "csvin.tmp", "W\n");
    run_plugin(folder.path(), "convsheet.exe", "-r0");
    // Every case converts "W" with headers on, both by default and through the states given, so
    // only the names differ.
    EXPECT_EQ(kit::read_file(folder / "csvout.tmp"),
              crlf(head(c.head_name)) +
                  with_headers(letters(letter_cells(1)), numbered(1, "\"W\""), "40 "))
        << c.what;
    EXPECT_EQ(kit::read_file(folder / "status.out"),
              "MAKEFOLIO csvout.tmp \"" + c.status_name + "\"\r\nDONE\r\n")
        << c.what;
  }
}

// A missing csvin.tmp makes convert write nothing yet still report success, so the build command
// is written anyway and the folder holds only params.in and status.out.
TEST(Convsheet, MissingCsvStillAsksForTheFolio) {
  kit::TempFolder folder;
  kit::write_file(folder / "params.in", params(kHeaders));
  run_plugin(folder.path(), "convsheet.exe", "-r0");
  EXPECT_EQ(kit::folder_names(folder.path()), (Files{"params.in", "status.out"}));
  EXPECT_EQ(kit::read_file(folder / "status.out"),
            "MAKEFOLIO csvout.tmp \"Spreadsheet\"\r\nDONE\r\n");
}

}  // namespace
