// Throughput of a fetch from the local test server: receiving, writing the file and the
// progress line after every block. The server runs in a thread of this process, so the
// figures are real time: CPU time would count the server's work as well.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "agent/net/http_fetch.h"
#include "tests/support/http_test_server.h"

namespace {

// A fresh folder with a `work` folder in it, made current for the benchmark's run.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelliver_bench_XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    std::filesystem::create_directory(path_ / "work");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~BenchFolder() {
    if (path_.empty()) return;
    std::error_code error;
    std::filesystem::current_path(previous_, error);
    std::filesystem::remove_all(path_, error);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  bool made() const { return !path_.empty(); }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

class QuietFrontEnd : public FrontEnd {
 public:
  void append_history(const std::string&) override {}
  void set_status(const std::string&) override {}
  void pump_messages(int) override {}
  void message_box(const std::string&, const std::string&) override {}
};

void BM_FetchFromLocalServer(benchmark::State& state) {
  BenchFolder folder;
  if (!folder.made()) state.SkipWithError("no temporary folder");
  HttpTestServer server;
  size_t size = static_cast<size_t>(state.range(0));
  server.set_reply("/file", HttpTestServer::ok(std::string(size, 'd')));
  QuietFrontEnd front;
  Settings settings;
  for (auto _ : state) {
    if (http_fetch(front, settings, server.url("/file"), "work\\file.tmp") != 0)
      state.SkipWithError("fetch");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_FetchFromLocalServer)
    ->Arg(64 << 10)
    ->Arg(8 << 20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
