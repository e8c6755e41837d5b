// Test support: a fresh work folder and a real plug-in process started in it, as the agent
// starts one, with what it printed captured.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plugin_test {

// A temporary folder holding a `work` folder; both are removed when it goes.
class WorkFolder {
 public:
  WorkFolder();
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const std::filesystem::path& work() const { return work_; }
  const std::filesystem::path& root() const { return root_; }

  // Writes `bytes` unchanged into work/<name>.
  void write(std::string_view name, std::string_view bytes) const;
  // The bytes of work/<name>, or nothing if it is missing.
  std::optional<std::string> read(std::string_view name) const;
  // The names of the files in work, sorted.
  std::vector<std::string> files() const;

 private:
  std::filesystem::path root_;
  std::filesystem::path work_;
};

struct Printed {
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs plugins/<program> of the build's base folder in `folder`'s work folder, with `arg` as
// its only argument (none when absent), the C locale and UTC, and `env` added.
Printed run_plugin(const WorkFolder& folder, std::string_view program,
                   std::optional<std::string> arg,
                   const std::vector<std::pair<std::string, std::string>>& env = {});

// The whole content of a file, or nothing.
std::optional<std::string> read_file(const std::filesystem::path& path);

}  // namespace plugin_test
