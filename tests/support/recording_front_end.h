// A front end for tests: records history, status and message boxes, and can press Stop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "agent/front/front_end.h"

class RecordingFrontEnd : public FrontEnd {
 public:
  struct Box {
    std::string caption;
    std::string text;
  };

  std::vector<std::string> history;
  std::vector<std::string> statuses;
  std::vector<Box> boxes;
  // Called on every pump; a test sets it to press Stop at the right moment.
  std::function<void()> on_pump;
  // Answers the Dial-up Connection dialog (OK: true); unset, the dialog is cancelled.
  std::function<bool(DialupFields&)> on_dialup_dialog;
  int dialup_dialogs = 0;

  void append_history(const std::string& text) override { history.push_back(text); }
  void set_status(const std::string& text) override;
  void pump_messages(int milliseconds) override;
  void message_box(const std::string& caption, const std::string& text) override {
    boxes.push_back({caption, text});
  }
  bool edit_dialup_connection(DialupFields& fields) override {
    ++dialup_dialogs;
    return on_dialup_dialog && on_dialup_dialog(fields);
  }
};
