// Starting a plug-in process in a work folder for the tests.
#include "plugins/runtime/test_support/plugin_run.h"

namespace plugin_test {

kit::Ran run_plugin(const std::filesystem::path& work, std::string_view program,
                    std::optional<std::string> arg,
                    const std::vector<std::pair<std::string, std::string>>& env) {
  std::vector<std::string> argv = {std::string(PELLIVER_BASE) + "/plugins/" + std::string(program)};
  if (arg) argv.push_back(*arg);
  std::vector<std::pair<std::string, std::string>> all_env = {{"LC_ALL", "C"}, {"TZ", "UTC"}};
  all_env.insert(all_env.end(), env.begin(), env.end());
  return kit::run_program(argv, {.folder = work, .env = all_env});
}

}  // namespace plugin_test
