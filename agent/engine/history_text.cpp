// Appending to the history pane's text.
#include "agent/engine/history_text.h"

#include <algorithm>

void HistoryText::append(std::string_view line) {
  // A text control counts the empty line after the last line end as a line too.
  if (line_ends_ + 1 > kLinesKept) {
    size_t second_line = text_.find('\n');
    if (second_line != std::string::npos) {
      text_.erase(0, second_line + 1);
      --line_ends_;
    }
  }
  text_.append(line);
  text_.append("\r\n");
  line_ends_ += static_cast<int>(std::count(line.begin(), line.end(), '\n')) + 1;
}
