// Loading the dial-up module, dialling and hanging up.
#include "agent/net/dial_up.h"

#include "agent/net/net_context.h"

namespace {

// Builds the warning callback that the password's set and get take; it writes each warning into
// the front end's history and holds `front` by reference, so it must not outlive the front end.
DialupPassword::Warn history_of(FrontEnd& front) {
  return [&front](const std::string& line) { front.append_history(line); };
}

}  // namespace

void load_dialup_module(NetContext net, const char* module_name) {
  DialUp& dial_up = net.dial_up;
  // RTLD_NOW resolves every symbol at load, so a module with missing symbols fails here. On
  // failure the function returns with nothing logged and `dial` left null, so dial_connection
  // gives -2.
  dial_up.module.reset(dlopen(module_name, RTLD_NOW | RTLD_LOCAL));
  if (!dial_up.module) return;
  if (net.verbose()) net.front.append_history(std::string("Found Dialup Module ") + module_name);
  // Each entry point is looked up on its own; one that is absent stays null and is not reported.
  dial_up.dial =
      reinterpret_cast<PelliverDialFunction>(dlsym(dial_up.module.get(), PELLIVER_DIAL_ENTRY));
  if (dial_up.dial && net.verbose()) net.front.append_history("Loading RasDial");
  dial_up.hang_up =
      reinterpret_cast<PelliverHangUpFunction>(dlsym(dial_up.module.get(), PELLIVER_HANG_UP_ENTRY));
  if (dial_up.hang_up && net.verbose()) net.front.append_history("Loading RasHangup");
}

int dial_connection(NetContext net) {
  DialUp& dial_up = net.dial_up;
  Settings& settings = net.settings;
  if (!dial_up.dial) return -2;
  // Only an empty phone number opens the dialog; its fields start from the settings and the stored
  // password.
  if (settings.phone_number.empty()) {
    // Showing the password needs no warning yet; dialling with it does.
    DialupFields fields{settings.phone_number, settings.login_name,
                        net.dialup_password.get(nullptr)};
    if (net.front.edit_dialup_connection(fields)) {
      // Entries longer than kDialupTextSize are cut to that length, so a 68-character number keeps
      // its first 50 characters if the limit is 50.
      settings.phone_number = fields.phone_number.substr(0, kDialupTextSize);
      settings.login_name = fields.login_name.substr(0, kDialupTextSize);
      net.dialup_password.set(fields.password, history_of(net.front));
    }
    // A cancelled dialog, or one confirmed with an empty number, ends here without dialling.
    if (settings.phone_number.empty()) return -1;
  }
  // This get is where a password kept only for the session shows its warning in the history.
  const std::string& password = net.dialup_password.get(history_of(net.front));
  net.front.append_history("  Dialing " + settings.phone_number + "...");
  // The handle of an earlier dial goes in, and the module leaves the new one there, even after a
  // failure, so hang_up can release it.
  int result = dial_up.dial(settings.phone_number.c_str(), settings.login_name.c_str(),
                            password.c_str(), &dial_up.connection);
  if (result == 0) net.front.append_history("  Connected.");
  return result;
}

void hang_up(NetContext net) {
  DialUp& dial_up = net.dial_up;
  // The handle is cleared below, so a second hang_up does nothing and logs nothing.
  if (!dial_up.connection) return;
  // Without a hang-up entry point the handle is still dropped and the disconnect still logged.
  if (dial_up.hang_up) dial_up.hang_up(dial_up.connection);
  net.front.append_history("  Disconnecting...");
  dial_up.connection = nullptr;
}
