// Temporary base folders for tests.
#include "tests/support/test_base_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/wait.h>
#include <cstdlib>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

void write_script(const std::string& path, const std::string& body) {
  write_file_bytes(path, "#!/bin/sh\n" + body + "\n");
  chmod(path.c_str(), 0755);
}

}  // namespace

TestBaseFolder::TestBaseFolder() {
  std::string pattern = (fs::temp_directory_path() / "pelliver_base_XXXXXX").string();
  path_ = mkdtemp(pattern.data());
  for (const char* folder : {"plugins", "tools", "work"})
    fs::create_directories(fs::path(path_) / folder);
  previous_directory_ = fs::current_path().string();
  fs::current_path(path_);
  if (const char* registry = std::getenv("PELLIVER_REGISTRY")) {
    had_registry_ = true;
    previous_registry_ = registry;
  }
  setenv("PELLIVER_REGISTRY", registry_file().c_str(), 1);
}

TestBaseFolder::~TestBaseFolder() {
  if (had_registry_) {
    setenv("PELLIVER_REGISTRY", previous_registry_.c_str(), 1);
  } else {
    unsetenv("PELLIVER_REGISTRY");
  }
  std::error_code error;
  fs::current_path(previous_directory_, error);
  fs::remove_all(path_, error);
}

void TestBaseFolder::write_script_plugin(const std::string& name, const std::string& body) const {
  write_script(path_ + "/plugins/" + name, body);
}

void TestBaseFolder::write_script_tool(const std::string& name, const std::string& body) const {
  write_script(path_ + "/tools/" + name, body);
}

void TestBaseFolder::link_built_tool(const std::string& name) const {
  fs::create_symlink(std::string(PELLIVER_BASE) + "/tools/" + name, path_ + "/tools/" + name);
}

void TestBaseFolder::link_built_plugin(const std::string& name) const {
  fs::create_symlink(std::string(PELLIVER_BASE) + "/plugins/" + name, path_ + "/plugins/" + name);
}

std::string read_file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void write_file_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool file_exists(const std::string& path) {
  return fs::exists(path);
}

int run_shell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> split_lines(const std::string& text, const std::string& line_end) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t stop = text.find(line_end, start);
    if (stop == std::string::npos) stop = text.size();
    lines.push_back(text.substr(start, stop - start));
    start = stop + line_end.size();
  }
  return lines;
}
