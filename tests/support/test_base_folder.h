// A temporary base folder laid out like the agent's (plugins, tools, work), made the current
// directory for the test's lifetime, with helpers for writing and linking its programs.
// The registry is the file registry.reg in it (PELLIVER_REGISTRY, also for started programs),
// so no test reads or writes the user's own.
#pragma once

#include <string>

#include "tests/kit/temp_folder.h"

class TestBaseFolder {
 public:
  TestBaseFolder();
  ~TestBaseFolder();  // not copyable: it owns its folder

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
  kit::TempFolder folder_;
  std::string path_ = folder_.path().string();
  kit::EnterFolder entered_{folder_.path()};
  bool had_registry_ = false;
  std::string previous_registry_;
};
