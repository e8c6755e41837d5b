// The history pane's text: lines ended by CR LF, newest at the bottom, about the latest 200
// kept. Only one old line goes per append, whatever the new text's length.
#pragma once

#include <string>
#include <string_view>

class HistoryText {
 public:
  static constexpr int kLinesKept = 200;

  void append(std::string_view line);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  int line_ends_ = 0;
};
