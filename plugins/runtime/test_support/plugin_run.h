// Test support: a real plug-in process started in a work folder, as the agent starts one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/kit/run_program.h"

namespace plugin_test {

// Runs plugins/<program> of the build's base folder in `work`, with `arg` as its only
// argument (none when absent), the C locale and UTC, and `env` added.
kit::Ran run_plugin(const std::filesystem::path& work, std::string_view program,
                    std::optional<std::string> arg,
                    const std::vector<std::pair<std::string, std::string>>& env = {});

// Runs plugins/<program> with `arg` (-n, -a or -p) in a fresh work folder and expects the
// answer the agent reads: data.out holding `data`, status.out saying DONE, nothing else
// written and nothing printed.
void expect_answer(std::string_view program, const std::string& arg, const std::string& data);
// Runs plugins/<program> -e in a fresh work folder and expects status.out alone, holding
// `status`.
void expect_error_answer(std::string_view program, const std::string& status);

}  // namespace plugin_test
