// Scoped temporary folders for tests, and entering a folder for a scope.
#include "tests/kit/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace kit {
namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::error_code error;
  // This is the system's temporary folder, usually TMPDIR or /tmp.
  fs::path base = fs::temp_directory_path(error);
  if (error) throw std::runtime_error("can't find the temporary folder: " + error.message());
  std::string pattern = (base / "pelliver_test_XXXXXX").string();
  // mkdtemp fills in the six X's inside pattern's own buffer and creates the folder, so afterwards
  // pattern holds the real name.
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("can't make a folder like " + pattern + ": " + std::strerror(errno));
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code error;
  // The error_code form keeps the destructor from throwing; a folder it can't remove is reported
  // as a non-fatal test failure instead.
  fs::remove_all(path_, error);
  if (error) ADD_FAILURE() << "can't remove " << path_ << ": " << error.message();
}

EnterFolder::EnterFolder(const fs::path& folder) {
  std::error_code error;
  // The current folder is saved first. If entering then fails, the constructor throws before any
  // change, and no destructor runs.
  previous_ = fs::current_path(error);
  if (error) throw std::runtime_error("can't tell the current folder: " + error.message());
  fs::current_path(folder, error);
  if (error) throw std::runtime_error("can't enter " + folder.string() + ": " + error.message());
}

EnterFolder::~EnterFolder() {
  std::error_code error;
  fs::current_path(previous_, error);
  if (error) ADD_FAILURE() << "can't go back to " << previous_ << ": " << error.message();
}

}  // namespace kit
