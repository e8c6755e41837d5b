// The one-script task.
#include "tests/support/script_task.h"
#include "tests/kit/file_bytes.h"

// The script gets a final CR LF if it lacks one. settings.dat names one task for `target` with
// plug-in p.exe. The plug-in copies ../script.out, so it only finds the script when run in a
// folder directly inside the base folder.
void write_script_task(const TestBaseFolder& base, const std::string& target,
                       const std::string& script_lines) {
  std::string script = kit::crlf(script_lines);
  if (!script.empty() && !script.ends_with("\r\n")) script += "\r\n";
  kit::write_file(base.path() + "/script.out", script);
  kit::write_file(base.path() + "/settings.dat",
                  "TASK 4 p.exe\r\nUSERS 1\r\n" + target + "\r\nCONFIG 1\r\nScript task\r\n");
  base.write_script_plugin("p.exe", "cp ../script.out status.out");
}
