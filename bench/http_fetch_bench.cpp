// Throughput of a fetch from the local test server: receiving, writing the file and the
// progress line after every block.
#include <benchmark/benchmark.h>

#include "agent/net/http_fetch.h"
#include "tests/support/http_test_server.h"
#include "tests/support/test_base_folder.h"

namespace {

class QuietFrontEnd : public FrontEnd {
 public:
  void append_history(const std::string&) override {}
  void set_status(const std::string&) override {}
  void pump_messages(int) override {}
  void message_box(const std::string&, const std::string&) override {}
};

void BM_FetchFromLocalServer(benchmark::State& state) {
  TestBaseFolder base;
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
BENCHMARK(BM_FetchFromLocalServer)->Arg(64 << 10)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
