// Speed of the Doc piece compressor on English text, random bytes and repetitive text, each
// a few MB compressed in 4096-byte pieces as the Doc builder does.
//
// The English text is the set of licence texts every Debian system carries in
// /usr/share/common-licenses, concatenated in name order and repeated up to the size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tools/lectpress/doc_compress.h"

namespace {

constexpr size_t kTextSize = 8 << 20;

std::vector<uint8_t> repeat_to_size(const std::string& sample) {
  std::vector<uint8_t> text;
  if (sample.empty()) return text;
  while (text.size() < kTextSize) text.insert(text.end(), sample.begin(), sample.end());
  text.resize(kTextSize);
  return text;
}

std::vector<uint8_t> english_text() {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/usr/share/common-licenses", error)) {
    if (entry.is_regular_file() && !entry.is_symlink()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::string sample;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    sample.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  sample.erase(std::remove(sample.begin(), sample.end(), '\0'), sample.end());
  return repeat_to_size(sample);
}

std::vector<uint8_t> random_bytes() {
  std::mt19937 random(42);
  std::uniform_int_distribution<int> byte(1, 255);  // NUL bytes never reach the compressor
  std::vector<uint8_t> text(kTextSize);
  for (auto& b : text) b = static_cast<uint8_t>(byte(random));
  return text;
}

std::vector<uint8_t> repetitive_text() {
  return repeat_to_size("All work and no play makes a dull day. ");
}

void compress_all(benchmark::State& state, const std::vector<uint8_t>& text) {
  if (text.empty()) {
    state.SkipWithError("no sample text");
    return;
  }
  auto compressor = std::make_unique<lectpress::DocCompressor>();
  std::vector<uint8_t> out(lectpress::kMaxCompressedSize);
  size_t compressed = 0;
  for (auto _ : state) {
    compressed = 0;
    for (size_t at = 0; at < text.size(); at += lectpress::kPieceSize) {
      size_t size = std::min(lectpress::kPieceSize, text.size() - at);
      compressed += compressor->compress({text.data() + at, size}, out);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["ratio"] = static_cast<double>(compressed) / static_cast<double>(text.size());
}

void BM_EnglishText(benchmark::State& state) {
  static const std::vector<uint8_t> text = english_text();
  compress_all(state, text);
}
void BM_RandomBytes(benchmark::State& state) {
  static const std::vector<uint8_t> text = random_bytes();
  compress_all(state, text);
}
void BM_RepetitiveText(benchmark::State& state) {
  static const std::vector<uint8_t> text = repetitive_text();
  compress_all(state, text);
}

BENCHMARK(BM_EnglishText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepetitiveText)->Unit(benchmark::kMillisecond);

}  // namespace
