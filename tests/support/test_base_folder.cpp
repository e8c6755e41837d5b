// Temporary base folders for tests.
#include "tests/support/test_base_folder.h"

#include <cstdlib>
#include <filesystem>

#include "tests/kit/file_bytes.h"

namespace fs = std::filesystem;

// The earlier PELLIVER_REGISTRY, if any, is kept so the destructor can restore it. Meanwhile the
// variable points at this folder's registry file.
TestBaseFolder::TestBaseFolder() {
  for (const char* folder : {"plugins", "tools", "work"}) fs::create_directory(folder_ / folder);
  if (const char* registry = std::getenv("PELLIVER_REGISTRY")) {
    had_registry_ = true;
    previous_registry_ = registry;
  }
  setenv("PELLIVER_REGISTRY", registry_file().c_str(), 1);
}

// Restores the variable exactly, unsetting it when no value existed before.
TestBaseFolder::~TestBaseFolder() {
  if (had_registry_) {
    setenv("PELLIVER_REGISTRY", previous_registry_.c_str(), 1);
  } else {
    unsetenv("PELLIVER_REGISTRY");
  }
}

// The body becomes a shell script, run by /bin/sh and made executable.
void TestBaseFolder::write_script_plugin(const std::string& name, const std::string& body) const {
  kit::write_executable(folder_ / "plugins" / name, "#!/bin/sh\n" + body + "\n");
}

void TestBaseFolder::write_script_tool(const std::string& name, const std::string& body) const {
  kit::write_executable(folder_ / "tools" / name, "#!/bin/sh\n" + body + "\n");
}

// A symlink to the built program under PELLIVER_BASE lets tests run the real tool without copying
// it; an existing file of that name makes create_symlink throw.
void TestBaseFolder::link_built_tool(const std::string& name) const {
  fs::create_symlink(std::string(PELLIVER_BASE) + "/tools/" + name, folder_ / "tools" / name);
}

void TestBaseFolder::link_built_plugin(const std::string& name) const {
  fs::create_symlink(std::string(PELLIVER_BASE) + "/plugins/" + name, folder_ / "plugins" / name);
}
