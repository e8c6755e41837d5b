// Pelliver's entry point: the window program without arguments, else the headless runner.
#include <cstdio>

#include "agent/headless_runner.h"

int main(int argc, char** argv) {
  if (argc > 1) return run_headless(argc, argv);
  std::fputs("Pelliver: the window program is not built yet; see Pelliver --help\n", stderr);
  return 1;
}
