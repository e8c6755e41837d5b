// A dial-up module for tests, built as libpelliver-dialup.so. It records every call in the
// file named by PELLIVER_TEST_DIAL_LOG, answers dials with PELLIVER_TEST_DIAL_RESULT (0 if
// unset), and on a successful dial calls listen() on the socket PELLIVER_TEST_DIAL_LISTEN_FD,
// which stands for the network coming up.
#include <sys/socket.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "agent/net/dialup_module.h"

namespace {

void record(const char* format, const char* a, const char* b, const char* c) {
  const char* log = std::getenv("PELLIVER_TEST_DIAL_LOG");
  if (!log) return;
  if (std::FILE* file = std::fopen(log, "a")) {
    std::fprintf(file, format, a, b, c);
    std::fclose(file);
  }
}

uintptr_t next_handle = 0x100;

}  // namespace

extern "C" int pelliver_dial(const char* phone_number, const char* login_name, const char* password,
                             void** connection) {
  record("dial %s|%s|%s\n", phone_number, login_name, password);
  // Handles are numbered; one from an earlier dial is replaced.
  *connection = reinterpret_cast<void*>(next_handle++);
  const char* result = std::getenv("PELLIVER_TEST_DIAL_RESULT");
  int code = result ? std::atoi(result) : 0;
  if (code == 0) {
    if (const char* fd = std::getenv("PELLIVER_TEST_DIAL_LISTEN_FD")) listen(std::atoi(fd), 16);
  }
  return code;
}

extern "C" void pelliver_hang_up(void* connection) {
  char handle[32];
  std::snprintf(handle, sizeof handle, "%#lx",
                static_cast<unsigned long>(reinterpret_cast<uintptr_t>(connection)));
  record("hang_up %s%s%s\n", handle, "", "");
}
