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
    const std::string palm = "Software\\U.S. Robotics\\Pilot Desktop\\";
    for (int user = 0; user < 50; ++user) {
      std::string flag = palm + "HotSync Manager\\Install" + std::to_string(user);
      if (platform::write_setting_dword(flag, 1) != 0) ready = false;
    }
    if (platform::write_setting_text(palm + "Core\\Path", "C:\\Palm") != 0) ready = false;
    if (!save_settings(Settings{})) ready = false;
  }
  ~RegistryFolder() { std::filesystem::remove_all(path); }
  std::string path;
  bool ready = true;  // every value of the setting-up was written
};

void BM_LoadSettings(benchmark::State& state) {
  RegistryFolder folder;
  if (!folder.ready) state.SkipWithError("the registry file could not be written");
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
  for (auto _ : state) {
    if (!save_settings(settings)) state.SkipWithError("the registry file could not be written");
  }
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMillisecond);

}  // namespace
