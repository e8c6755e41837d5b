// What the network code is handed by the engine: the front end it reports to, the settings
// (the Dial-up Connection dialog may change the number and the login name), the dial-up
// password, the dial-up module with its connection, and the Stop flag a fetch watches.
#pragma once

#include "agent/config/dialup_password.h"
#include "agent/config/settings.h"
#include "agent/front/front_end.h"
#include "agent/net/dial_up.h"

struct NetContext {
  FrontEnd& front;
  Settings& settings;
  DialupPassword& dialup_password;
  DialUp& dial_up;
  const bool* stop_requested = nullptr;

  bool verbose() const { return settings.verbose_log != 0; }
};
