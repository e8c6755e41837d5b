// Starting a plug-in process in a work folder for the tests.
#include "plugins/runtime/test_support/plugin_run.h"

#include <gtest/gtest.h>

#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"

namespace plugin_test {

kit::Ran run_plugin(const std::filesystem::path& work, std::string_view program,
                    std::optional<std::string> arg,
                    const std::vector<std::pair<std::string, std::string>>& env) {
  // The program's path is built from PELLIVER_BASE and `program`, and it is always argv[0].
  std::vector<std::string> argv = {std::string(PELLIVER_BASE) + "/plugins/" + std::string(program)};
  if (arg) argv.push_back(*arg);
  // The fixed locale and time zone come first, and the caller's `env` is appended after them.
  std::vector<std::pair<std::string, std::string>> all_env = {{"LC_ALL", "C"}, {"TZ", "UTC"}};
  all_env.insert(all_env.end(), env.begin(), env.end());
  return kit::run_program(argv, {.folder = work, .env = all_env});
}

void expect_answer(std::string_view program, const std::string& arg, const std::string& data) {
  SCOPED_TRACE(std::string(program) + " " + arg);
  kit::TempFolder folder;
  // The folder is fresh, so the plug-in runs without params.in. An empty `out` means it printed
  // nothing.
  EXPECT_EQ(run_plugin(folder.path(), program, arg).out, "");
  // Exactly these two names must exist, which rules out leftover temporary files.
  EXPECT_EQ(kit::folder_names(folder.path()), (std::vector<std::string>{"data.out", "status.out"}));
  EXPECT_EQ(kit::read_file(folder / "data.out"), data);
  // status.out must be the bare word DONE, with no line end.
  EXPECT_EQ(kit::read_file(folder / "status.out"), "DONE");
}

void expect_error_answer(std::string_view program, const std::string& status) {
  SCOPED_TRACE(std::string(program) + " -e");
  kit::TempFolder folder;
  // The exit status is not checked here; only the files left behind count.
  run_plugin(folder.path(), program, "-e");
  EXPECT_EQ(kit::folder_names(folder.path()), std::vector<std::string>{"status.out"});
  EXPECT_EQ(kit::read_file(folder / "status.out"), status);
}

}  // namespace plugin_test
