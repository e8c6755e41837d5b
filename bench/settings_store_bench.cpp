// Start-up and close cost of the settings: every value is read from (or written to) the
// registry file on its own, the file parsed (or rewritten) each time. The registry holds
// Palm Desktop's values besides ours, as on a real desktop.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "agent/config/settings_store.h"
#include "platform/registry.h"

namespace {

struct RegistryFolder {
  RegistryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelliver_bench_XXXXXX");
    path = mkdtemp(pattern.data());
    setenv("PELLIVER_REGISTRY", (path + "/registry.reg").c_str(), 1);
    for (int user = 0; user < 50; ++user)
      platform::write_setting_dword(
          "Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager\\Install" + std::to_string(user),
          1);
    platform::write_setting_text("Software\\U.S. Robotics\\Pilot Desktop\\Core\\Path", "C:\\Palm");
    save_settings(Settings{});
  }
  ~RegistryFolder() { std::filesystem::remove_all(path); }
  std::string path;
};

void BM_LoadSettings(benchmark::State& state) {
  RegistryFolder folder;
  for (auto _ : state) {
    Settings settings;
    load_settings(settings);
    benchmark::DoNotOptimize(settings);
  }
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMicrosecond);

void BM_SaveSettings(benchmark::State& state) {
  RegistryFolder folder;
  Settings settings;
  settings.phone_number = "555-0100";
  for (auto _ : state) save_settings(settings);
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMillisecond);

}  // namespace
