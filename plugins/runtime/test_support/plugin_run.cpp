// Starting a plug-in process in a temporary work folder for the tests.
#include "plugins/runtime/test_support/plugin_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace plugin_test {
namespace fs = std::filesystem;

WorkFolder::WorkFolder() {
  static std::atomic<int> counter{0};
  root_ = fs::temp_directory_path() /
          ("pelliver_plugin_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
  fs::remove_all(root_);
  work_ = root_ / "work";
  fs::create_directories(work_);
}

WorkFolder::~WorkFolder() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void WorkFolder::write(std::string_view name, std::string_view bytes) const {
  std::ofstream(work_ / name, std::ios::binary) << bytes;
}

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::optional<std::string> WorkFolder::read(std::string_view name) const {
  return read_file(work_ / name);
}

std::vector<std::string> WorkFolder::files() const {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(work_))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

Printed run_plugin(const WorkFolder& folder, std::string_view program,
                   std::optional<std::string> arg,
                   const std::vector<std::pair<std::string, std::string>>& env) {
  std::string path = std::string(PELLIVER_BASE) + "/plugins/" + std::string(program);
  fs::path out_file = folder.root() / "stdout.txt";
  fs::path err_file = folder.root() / "stderr.txt";
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || chdir(folder.work().c_str()) != 0) _exit(127);
    dup2(out, 1);
    dup2(err, 2);
    setenv("LC_ALL", "C", 1);
    setenv("TZ", "UTC", 1);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    if (arg)
      execl(path.c_str(), path.c_str(), arg->c_str(), static_cast<char*>(nullptr));
    else
      execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  Printed printed{read_file(out_file).value_or(""), read_file(err_file).value_or("")};
  fs::remove(out_file);
  fs::remove(err_file);
  return printed;
}

}  // namespace plugin_test
