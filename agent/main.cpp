// Pelliver's entry point: the window program without arguments, else the headless runner.
#include "agent/headless_runner.h"
#include "agent/ui/window_program.h"

int main(int argc, char** argv) {
  if (argc > 1) return run_headless(argc, argv);
  return run_window_program(argc, argv);
}
