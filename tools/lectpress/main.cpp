// Lectpress.exe: turns a text file into a compressed Palm Doc database.
#include <string_view>
#include <vector>

#include "tools/lectpress/lectpress.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return lectpress::run_lectpress(args);
}
