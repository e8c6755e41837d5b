// The spreadsheet converter's work: a CSV text becomes a folio source text whose table has a
// tab stop per column, measured in pixels of the Palm standard font.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace convsheet {

inline constexpr size_t kMeasuredColumns = 100;  // columns whose widths are measured
inline constexpr size_t kTabStopColumns = 64;    // columns that can have a tab stop

struct SheetOptions {
  bool headers = true;  // row numbers, column letters
  bool skip_first_row = false;
  bool skip_empty_rows = false;
  bool edit_button = false;
  int max_column_width = 200;  // pixels
};

// The folio source for `csv` (the CSV as read in text mode), to be written in text mode
// (each "\n" as CR LF). `name` is the folio's title; `maker_lines` are the lines naming the
// maker and its rights in the help window.
std::string sheet_folio(std::string_view csv, std::string_view name, const SheetOptions& options,
                        std::span<const std::string_view> maker_lines);

}  // namespace convsheet
