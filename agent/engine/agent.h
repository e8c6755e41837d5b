// The agent's state shared by the whole engine: its front end, its settings and the Stop
// flag. Relative paths (settings.dat, plugins, tools, work) are taken from the base folder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "agent/config/dialup_password.h"
#include "agent/config/settings.h"
#include "agent/engine/palm_desktop.h"
#include "agent/front/front_end.h"
#include "agent/net/dial_up.h"
#include "agent/net/net_context.h"
#include "platform/tick_count.h"

struct Agent {
  FrontEnd& front;
  Settings settings;
  // Palm Desktop's folder and users, found once at start-up (find_palm_users).
  PalmDesktop palm;
  // The current directory at start-up; made current again before every program start.
  std::string base_folder;
  // Set when the user presses Stop during a run; cleared by every program start.
  bool stop_requested = false;
  // The dial-up password, kept in the secret store rather than with the settings.
  DialupPassword dialup_password{make_desktop_secret_store()};
  // The dial-up module and the connection dialled with it (agent/net/dial_up.h).
  DialUp dial_up;
  // The millisecond clock that time-outs and settling times are measured on; tests may
  // replace it.
  std::function<uint32_t()> tick_count = platform::tick_count;

  explicit Agent(FrontEnd& front_end);

  void append_history(const std::string& text) { front.append_history(text); }
  void set_status(const std::string& text) { front.set_status(text); }
  void pump_messages(int milliseconds) { front.pump_messages(milliseconds); }
  void message_box(const std::string& caption, const std::string& text) {
    front.message_box(caption, text);
  }
  bool verbose() const { return settings.verbose_log != 0; }
  // What the network code works with.
  NetContext net() { return {front, settings, dialup_password, dial_up, &stop_requested}; }
};
