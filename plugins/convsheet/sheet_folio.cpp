// The folio head, the CSV state machine, the table window with its tab stops and the
// column-letter row.
//
// The text is built in memory, so that going back (over the leading blanks of a cell that
// turns out to be quoted, or to the place kept for the column letters) leaves nothing
// behind of what was written before the move.
#include "plugins/convsheet/sheet_folio.h"

#include <array>
#include <cstdio>

#include "plugins/convsheet/char_widths.h"

namespace convsheet {
namespace {

// The place kept for the column-letter row: 64 times five blanks and a line end. A wider
// letter row gets a larger place.
constexpr size_t kHeaderPlaceBlanks = 320;

// The folio text being written: "\n" is written as CR LF when the text goes to its file.
class FileText {
 public:
  void put(std::string_view text) { text_.append(text); }
  void put(char c) { text_ += c; }
  size_t position() const { return text_.size(); }
  // Moves back to `position`, dropping what follows.
  void back_to(size_t position) { text_.resize(position); }
  std::string& text() { return text_; }

 private:
  std::string text_;
};

// A text with every double quote doubled, for a quoted string of the folio.
std::string quoted_text(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  return out;
}

void write_head(FileText& out, std::string_view name, bool edit_button,
                std::span<const std::string_view> maker_lines) {
  const std::string title = quoted_text(name);
  out.put("LABEL\n\tX\t1\n\tY\t1\n\tFONT\t1\n\tSTYLE\tINVERTED\t\n\tTEXT \" ");
  out.put(title);
  out.put(" \"\n");
  out.put(
      "POPWINDOW\n\tBX\t128\n\tBY\t1\n\tBW\t15\n\tBH\t11\n\tBTEXT\t\"?\"\n\tX\t10\n\tY\t25\n"
      "\tW\t140\n\tH\t121\n\tSTYLE\tALIGN_CENTER\n\tTEXT\n\t\t\" \"\n\t\t\"<$FONT=1>");
  out.put(title);
  out.put("</$FONT>\"\n\t\t\"created using Pelliver\"\n");
  for (std::string_view line : maker_lines) {
    out.put("\t\t\"");
    out.put(line);
    out.put("\"\n");
  }
  out.put(
      "\t\t\" \"\n\t\t\"<$UNDERLINED>Buttons:</$UNDERLINED>\"\n\t\t\"VScroll: Page Up/Down\"\n"
      "\t\t\"HScroll: Addr/ToDo \"\n");
  if (edit_button) {
    out.put(
        "\n\t\t\" \"\n\t\t\"Tap 'Edit' button to modify raw table data.  Use TAB stroke to "
        "separate columns, RETURN for next row.\"\n");
  }
  out.put(
      "# Routines:\nWINDOW \n\tX\t1\n\tY\t148\n\tW\t158-20\n\tH\t13\n\tSTYLE\tNO_BORDER\n"
      "\tTEXT\n\t\t\"Scroll: Up/Down/Addr/ToDo \"\n");
  out.put("TRES tabletext\n  TEXT\n");
}

bool is_line_end(int c) {
  return c == '\n' || c == '\r';
}

// Reads the CSV character by character into table rows: a tab, then the row's cells, each
// between double quotes, separated by a blank; the row's line end, and the tab that opens
// the next row.
class CsvRows {
 public:
  CsvRows(FileText& out, const SheetOptions& options) : out_(out), options_(options) {}

  void feed(char c) {
    switch (state_) {
      case State::kNoCell:
        if (options_.skip_empty_rows && column_ == 0 && is_line_end(c)) return;
        open_cell();
        leading(c);
        return;
      case State::kLeading:
        leading(c);
        return;
      case State::kUnquoted:
        if (c == ',') {
          end_cell();
        } else if (is_line_end(c)) {
          end_row();
        } else if (c == '"') {  // written doubled, so that the cell's quotes still pair
          out_.put("\"\"");
          count(c);
        } else {
          out_.put(c);
          count(c);
        }
        return;
      case State::kQuoted:
        if (c == '"') {
          state_ = State::kQuoteInQuoted;
        } else if (is_line_end(c)) {
          state_ = State::kDroppingLines;
        } else {
          out_.put(c);
          count(c);
        }
        return;
      case State::kQuoteInQuoted:
        if (c == '"') {
          out_.put("\"\"");
          state_ = State::kQuoted;
        } else {
          after_closing_quote(c);
        }
        return;
      case State::kAfterQuote:
        after_closing_quote(c);
        return;
      case State::kDroppingLines:
        if (c == '"') state_ = State::kQuoteInDropped;
        return;
      case State::kQuoteInDropped:
        if (c == '"') {
          state_ = State::kDroppingLines;
        } else {
          after_closing_quote(c);
        }
        return;
    }
  }

  // The end of the input ends the row as a line end outside quotes would: an open cell is
  // closed, and after a trailing comma an empty last cell is opened and closed.
  void finish() {
    if (state_ == State::kNoCell) {
      if (column_ == 0) return;
      open_cell();
    }
    end_row();
  }

  const std::array<int, kMeasuredColumns>& widths() const { return widths_; }

 private:
  enum class State {
    kNoCell,          // between cells
    kLeading,         // the cell's leading blanks
    kUnquoted,        // an unquoted cell
    kQuoted,          // inside a quoted cell
    kQuoteInQuoted,   // a double quote inside a quoted cell: doubled, or the closing one
    kAfterQuote,      // text after the closing quote, dropped up to the next comma or line end
    kDroppingLines,   // after a line break inside quotes, dropped up to the closing quote
    kQuoteInDropped,  // a double quote there
  };

  void open_cell() {
    if (options_.headers && column_ == 0) {
      char number[40];
      std::snprintf(number, sizeof number, "\"<$FONT=1>%d</$FONT>\" ", row_ + 1);
      out_.put(number);
    }
    out_.put('"');
    cell_start_ = out_.position();
    cell_width_ = 0;
    state_ = State::kLeading;
  }

  void leading(char c) {
    if (is_line_end(c)) {
      end_row();
    } else if (c == ',') {
      end_cell();
    } else if (c == '"') {
      state_ = State::kQuoted;
      out_.back_to(cell_start_);  // the blanks before a quoted cell are not its text
    } else if (c == ' ' || c == '\t') {
      out_.put(c);
    } else {
      out_.put(c);
      count(c);
      state_ = State::kUnquoted;
    }
  }

  void after_closing_quote(char c) {
    if (is_line_end(c)) {
      end_row();
    } else if (c == ',') {
      end_cell();
    } else {
      state_ = State::kAfterQuote;
    }
  }

  void count(char c) {
    cell_width_ += char_width(static_cast<unsigned char>(c));
    if (column_ < kMeasuredColumns && cell_width_ > widths_[column_]) {
      widths_[column_] = cell_width_;
    }
  }

  void end_cell() {
    out_.put("\" ");
    ++column_;
    state_ = State::kNoCell;
  }

  void end_row() {
    out_.put("\"\n");
    ++row_;
    out_.put('\t');
    column_ = 0;
    state_ = State::kNoCell;
  }

  FileText& out_;
  const SheetOptions& options_;
  State state_ = State::kNoCell;
  int row_ = 0;
  size_t column_ = 0;
  int cell_width_ = 0;
  size_t cell_start_ = 0;
  std::array<int, kMeasuredColumns> widths_{};
};

// The position after the first line end outside double quotes, or the end.
size_t after_first_row(std::string_view csv) {
  bool inside = false;
  for (size_t at = 0; at < csv.size(); ++at) {
    if (csv[at] == '"') inside = !inside;
    if (!inside && is_line_end(csv[at])) return at + 1;
  }
  return csv.size();
}

// Writes the running tab stops and returns how many columns received one.
size_t write_tab_stops(FileText& out, const std::array<int, kMeasuredColumns>& widths,
                       const SheetOptions& options) {
  int stop = 0;
  if (options.headers) {
    out.put("20 ");
    stop = 20;
  }
  size_t columns = 0;
  for (; columns < kTabStopColumns && widths[columns] != 0; ++columns) {
    int width = widths[columns];
    if (width > options.max_column_width) width = options.max_column_width;
    if (options.headers && width < 16) width = 16;
    stop += width + 4;
    out.put(std::to_string(stop) + " ");
  }
  return columns;
}

std::string letter_row(size_t columns) {
  std::string row = "\n\t\" \" ";
  for (size_t j = 0; j < columns; ++j) {
    std::string label;
    if (j >= 26) label += static_cast<char>('A' + j / 26);
    label += static_cast<char>('A' + j % 26);
    row += "\"<$FONT=1>" + label + "</$FONT>\" ";
  }
  return row;
}

// Writes the letter row over the start of the place at `place`. In the file the place holds
// its blanks and CR LF, and the row's leading line end takes two of its bytes; the blanks
// the row leaves stay. A row that would reach the place's line end gets a place of its size.
void write_letters(FileText& out, size_t place, size_t columns) {
  std::string row = letter_row(columns);
  const size_t row_in_file = row.size() + 1;  // its "\n" is CR LF
  if (row_in_file < kHeaderPlaceBlanks) row.append(kHeaderPlaceBlanks - row_in_file, ' ');
  row += '\n';
  out.text().replace(place, kHeaderPlaceBlanks + 1, row);
}

}  // namespace

std::string sheet_folio(std::string_view csv, std::string_view name, const SheetOptions& options,
                        std::span<const std::string_view> maker_lines) {
  FileText out;
  write_head(out, name, options.edit_button, maker_lines);
  size_t header_place = out.position();
  if (options.headers) {
    out.put(std::string(kHeaderPlaceBlanks, ' '));
    out.put('\n');
  }
  if (options.skip_first_row) csv.remove_prefix(after_first_row(csv));

  out.put('\t');  // opens the first row; each row's end opens the next
  CsvRows rows(out, options);
  for (char c : csv) rows.feed(c);
  rows.finish();

  if (options.edit_button) {
    out.put(
        "\nPOPEDIT\n\tBX\t142-4\n\tBY\t148-1\n\tBW\t17+4\n\tBH\t12\n\tBTEXT\t\"Edit\"\n\tX\t10\n"
        "\tY\t10\n\tW\t140\n\tH\t141\n  STYLE REGISTER\n\tTEXT @tabletext\n");
  }
  out.put(
      "\nWINDOW\n\tX\t1\n\tY\t15\n\tW\t158\n\tH\t140-12\n\tTABS\t15 80 340\n"
      "\tSTYLE BUTTON_SCROLL_K\n\tSTYLE\tHORIZ_RULE VERT_RULE\n");
  if (options.headers) out.put("\tSTYLE\tALIGN_CENTER_START\n");
  out.put("\tTEXT @tabletext\n\tTABS ");
  size_t columns = write_tab_stops(out, rows.widths(), options);
  if (options.headers) write_letters(out, header_place, columns);
  return std::move(out.text());
}

}  // namespace convsheet
