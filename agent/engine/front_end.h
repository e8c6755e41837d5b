// What the engine needs from whatever shows it: the window program, the headless runner,
// or a test. The engine never talks to a screen any other way.
#pragma once

#include <string>

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Adds one line to the history.
  virtual void append_history(const std::string& text) = 0;
  // Replaces the status line (empty clears it), then handles waiting input once.
  virtual void set_status(const std::string& text) = 0;
  // Handles waiting input; with a non-zero argument keeps doing so for that many ms.
  // This is where a Stop from the user reaches the engine.
  virtual void pump_messages(int milliseconds) = 0;
  // A modal message with an OK button.
  virtual void message_box(const std::string& caption, const std::string& text) = 0;
};
