// Pelliver's entry point: reads the command line, enters the base folder and carries out the
// mode it names; without one, the window program.
#include <cstdio>

#include "agent/command_line.h"

int main(int argc, char** argv) {
  CommandLine line;
  if (int status = read_command_line(argc, argv, line); status >= 0) return status;
  if (!enter_base_folder(line)) return kExitFailure;
  if (line.mode) return line.mode->run(line);
  std::fputs("Pelliver: the window program is not built yet; see Pelliver --help\n", stderr);
  return kExitFailure;
}
