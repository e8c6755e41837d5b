// The window program: Pelliver started without arguments.
#pragma once

// Starts the window program in the current folder (the base folder) and runs it until it is
// closed; returns the exit status. `argc` and `argv` are main's.
int run_window_program(int argc, char** argv);
