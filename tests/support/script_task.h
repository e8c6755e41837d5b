// One stored task whose plug-in, p.exe, answers "-s" with a fixed command script: the way
// to drive single script commands through the real task runner.
#pragma once

#include <string>

#include "tests/support/test_base_folder.h"

// Writes settings.dat with one task for `target` and a plug-in whose status.out is
// `script_lines` (each line ended by CR LF here).
void write_script_task(const TestBaseFolder& base, const std::string& target,
                       const std::string& script_lines);
