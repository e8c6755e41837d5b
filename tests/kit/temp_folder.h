// Scoped temporary folders for tests, and entering a folder for a scope.
#pragma once

#include <filesystem>
#include <string>

namespace kit {

// A fresh, empty folder under the system's temporary folder, removed with all it holds when
// this goes. Every step is checked: a folder that can't be made throws std::runtime_error, one
// that can't be removed fails the running test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's absolute path.
  const std::filesystem::path& path() const { return path_; }
  // path() / name.
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Makes `folder` the current directory while it lives, then goes back to the one before
// (throws std::runtime_error if it can't enter; fails the running test if it can't go back).
class EnterFolder {
 public:
  explicit EnterFolder(const std::filesystem::path& folder);
  ~EnterFolder();
  EnterFolder(const EnterFolder&) = delete;
  EnterFolder& operator=(const EnterFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace kit
