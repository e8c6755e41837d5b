// Lectpress.exe: turns a text file into a compressed Palm Doc database.
#include <cstdio>
#include <string_view>
#include <vector>

#include "tools/lectpress/lectpress.h"

int main(int argc, char** argv) {
  // A progress line per record: written out together at the end, not one write each.
  static char messages[1 << 16];
  std::setvbuf(stderr, messages, _IOFBF, sizeof messages);
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return lectpress::run_lectpress(args);
}
