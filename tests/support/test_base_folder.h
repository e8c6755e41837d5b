// A temporary base folder laid out like the agent's (plugins, tools, work), made the current
// directory for the test's lifetime, with helpers for writing plug-ins and reading bytes.
// The registry is the file registry.reg in it (PELLIVER_REGISTRY, also for started programs),
// so no test reads or writes the user's own.
#pragma once

#include <string>
#include <vector>

class TestBaseFolder {
 public:
  TestBaseFolder();
  ~TestBaseFolder();
  TestBaseFolder(const TestBaseFolder&) = delete;
  TestBaseFolder& operator=(const TestBaseFolder&) = delete;

  const std::string& path() const { return path_; }
  // The registry file of this base folder (it exists once something was written to it).
  std::string registry_file() const { return path_ + "/registry.reg"; }

  // Writes an executable shell script plugins/<name>; `body` runs in `work` with the switch
  // as $1.
  void write_script_plugin(const std::string& name, const std::string& body) const;
  // The same in tools/.
  void write_script_tool(const std::string& name, const std::string& body) const;
  // Links tools/<name> to the built program of the same name in the build's base folder.
  void link_built_tool(const std::string& name) const;
  void link_built_plugin(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_directory_;
  bool had_registry_ = false;
  std::string previous_registry_;
};

// Whole files as bytes, relative paths from the current directory.
std::string read_file_bytes(const std::string& path);
void write_file_bytes(const std::string& path, const std::string& bytes);
bool file_exists(const std::string& path);

// Runs a shell command in the current directory; its exit status, or -1 if it didn't exit.
int run_shell(const std::string& command);
// The pieces of `text` between occurrences of `line_end` (a last piece without one counts).
std::vector<std::string> split_lines(const std::string& text, const std::string& line_end = "\n");
