// What the engine and the network code need from whatever shows them: the window program,
// the headless runner, or a test. They never talk to a screen any other way.
#pragma once

#include <string>

// The three fields of the Dial-up Connection dialog.
struct DialupFields {
  std::string phone_number;
  std::string login_name;
  std::string password;
};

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
  // A program started during a task failed (it could not start, timed out or left no
  // expected file) and the history has said so; what it wrote is in `programs_log`.
  virtual void program_failed(const std::string& /*programs_log*/) {}
  // The modal Dial-up Connection dialog, opened with `fields` filled in: true for OK with the
  // fields as edited, false for Cancel. A front end without dialogs answers Cancel.
  virtual bool edit_dialup_connection(DialupFields& /*fields*/) { return false; }
};
