// The headless runner: runs tasks without a display, for cron, systemd timers and tests.
// History lines go to standard output, message boxes to standard error, Ctrl-C is Stop.
#pragma once

// Handles `--list`, `--run N`, `--run-all`, `--help` and `--version`; returns the exit
// status. `argc` and `argv` are main's.
int run_headless(int argc, char** argv);
