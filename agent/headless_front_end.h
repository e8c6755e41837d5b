// The front end of the modes without a window. History lines go to standard output, one per
// line, in the locale's character set; message boxes go to standard error as "caption:
// text"; the status line is one line on standard error, rewritten in place, when that is a
// terminal. SIGINT, SIGTERM and SIGHUP are the Stop button; a second one ends the program at
// once, and the program it was running with it.
#pragma once

#include <string>
#include <vector>

#include "agent/engine/agent.h"
#include "agent/front/front_end.h"

class HeadlessFrontEnd : public FrontEnd {
 public:
  // Takes over the Stop signals.
  HeadlessFrontEnd();
  ~HeadlessFrontEnd() override;
  HeadlessFrontEnd(const HeadlessFrontEnd&) = delete;
  HeadlessFrontEnd& operator=(const HeadlessFrontEnd&) = delete;

  // The agent whose Stop flag the signals set.
  void attach(Agent* agent) { agent_ = agent; }

  void append_history(const std::string& text) override;
  void set_status(const std::string& text) override;
  void pump_messages(int milliseconds) override;
  void message_box(const std::string& caption, const std::string& text) override;
  void program_failed(const std::string& programs_log) override;

  // True once a Stop signal arrived.
  static bool stop_signalled();
  // Whether an "! ERROR" line was written since the last call.
  bool take_error_written();

  // While held, message boxes are kept back; show_held_messages shows them, and
  // releasing the hold without showing drops them.
  void hold_messages(bool hold) { holding_ = hold; }
  void show_held_messages();

 private:
  // Writes `text` and a line end to `stream` with the status line out of the way.
  void write_line(std::FILE* stream, const std::string& text);
  void draw_status();
  void erase_status();

  Agent* agent_ = nullptr;
  bool status_on_terminal_ = false;
  bool history_on_terminal_ = false;
  std::string status_;  // as shown, converted
  bool status_drawn_ = false;
  bool error_written_ = false;
  bool holding_ = false;
  std::vector<std::string> held_;
};
