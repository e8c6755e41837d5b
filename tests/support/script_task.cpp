// The one-script task.
#include "tests/support/script_task.h"

void write_script_task(const TestBaseFolder& base, const std::string& target,
                       const std::string& script_lines) {
  std::string script;
  size_t start = 0;
  while (start < script_lines.size()) {
    size_t end = script_lines.find('\n', start);
    if (end == std::string::npos) end = script_lines.size();
    script += script_lines.substr(start, end - start) + "\r\n";
    start = end + 1;
  }
  write_file_bytes(base.path() + "/script.out", script);
  write_file_bytes(base.path() + "/settings.dat",
                   "TASK 4 p.exe\r\nUSERS 1\r\n" + target + "\r\nCONFIG 1\r\nScript task\r\n");
  base.write_script_plugin("p.exe", "cp ../script.out status.out");
}
