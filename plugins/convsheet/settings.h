// The spreadsheet converter's settings record, with its built-in defaults, and its reading
// from params.in.
#pragma once

#include <string>

namespace convsheet {

// The states of the form's check-box group, in the form's order.
enum Option {
  kAddDate,
  kAddTime,
  kHeaders,
  kSkipFirstRow,
  kSkipEmptyRows,
  kEditButton,
  kOptionCount,
};

// Buffer sizes of the text settings: a value keeps one character less.
inline constexpr size_t kTextBuffer = 200;

struct Settings {
  std::string location = "sheet.csv";  // path or URL of the CSV file
  std::string name = "SpreadSheet";    // the folio's name
  int options[kOptionCount] = {0, 0, 1, 0, 0, 0};
  int max_column_width = 200;  // pixels

  bool on(Option option) const { return options[option] != 0; }
};

void read_settings(Settings& settings);

}  // namespace convsheet
