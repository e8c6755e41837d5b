// Dial-up networking: the dial-up module, loaded once at start-up, dials when a fetch finds
// the network unreachable and automatic dialling is on; the front end hangs up after a run.
#pragma once

#include <dlfcn.h>

#include <memory>

#include "agent/net/dialup_module.h"

struct NetContext;

// The module, its entry points and the connection it dialled (at most one).
struct DialUp {
  struct ModuleCloser {
    void operator()(void* module) const { dlclose(module); }
  };
  std::unique_ptr<void, ModuleCloser> module;
  PelliverDialFunction dial = nullptr;
  PelliverHangUpFunction hang_up = nullptr;
  void* connection = nullptr;
};

// Loads the dial-up module (tests name their own); a missing module is not reported.
void load_dialup_module(NetContext net, const char* module_name = PELLIVER_DIALUP_MODULE_NAME);

// Dials: 0 when connected, -2 without a module that can dial, -1 without a phone number (the
// Dial-up Connection dialog asks for one first), or the module's error code.
[[nodiscard]] int dial_connection(NetContext net);

// Closes the connection the agent dialled, if there is one.
void hang_up(NetContext net);
