// Pelliver's entry point: the window program without arguments, else the headless runner.
#include <cstdio>

#include "agent/headless_runner.h"
#include "agent/task_editing_cli.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    if (int status = run_task_editing(argc, argv); status >= 0) return status;
    return run_headless(argc, argv);
  }
  std::fputs("Pelliver: the window program is not built yet; see Pelliver --help\n", stderr);
  return 1;
}
