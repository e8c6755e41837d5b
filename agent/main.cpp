// Pelliver's entry point: reads the command line, enters the base folder and carries out the
// mode it names; without one, the window program.
#include "agent/command_line.h"
#include "agent/ui/window_program.h"

int main(int argc, char** argv) {
  CommandLine line;
  if (int status = read_command_line(argc, argv, line); status >= 0) return status;
  if (!enter_base_folder(line)) return kExitFailure;
  if (line.mode) return line.mode->run(line);
  return run_window_program(line.argc, line.argv);
}
