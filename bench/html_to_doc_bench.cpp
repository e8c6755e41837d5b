// Throughput of the HTML to Doc converter on a page of a few megabytes, read from a file as
// the clippers read their fetched pages.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_handle.h"
#include "plugins/runtime/html_to_doc.h"
#include "plugins/runtime/seek_to_occurrence.h"

namespace {

// A news-like page: head with style and script, navigation lists, then articles with
// headings, paragraphs, entities, links, bold text, tables and comments.
std::string make_page(size_t target_size) {
  // Each word is picked by index from the generator below, so the pool's size and order fix the
  // page's text.
  static const char* const kWords[] = {
      "market", "shares",  "the",  "council", "announced", "weather",  "a",      "report",
      "on",     "Monday",  "and",  "growth",  "of",        "software", "users",  "Palm",
      "new",    "devices", "city", "with",    "in",        "quarter",  "budget", "said"};
  std::string page =
      "<html><head><title>Daily News &amp; Reports</title>\n"
      "<style type=\"text/css\">body { font-family: Arial } td { padding: 2px }</style>\n"
      "<script language=\"JavaScript\">function go(u) { if (a < b) window.open(u); }</script>\n"
      "</head><body bgcolor=\"#FFFFFF\">\n"
      "<ul><li><a href=\"/world/\">World</a><li><a href=\"/tech/\">Tech</a></ul>\n";
  // A fixed seed and an unsigned step that wraps modulo 2^32 build the same page byte for byte on
  // every run, so timings stay comparable across runs.
  unsigned seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  auto words = [&](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
      // Roughly one separator in nine is a line break plus indent, so the text also holds newlines
      // and runs of blanks.
      if (i) text += (next() % 9 == 0) ? "\n  " : " ";
      // Shifting right by 8 drops the generator's low bits, which cycle with short periods, before
      // the index is taken modulo the pool's 24 words.
      text += kWords[(next() >> 8) % (sizeof kWords / sizeof *kWords)];
    }
    return text;
  };
  // Whole articles are added until the page reaches target_size, so it overshoots by up to one
  // article plus the closing tags. For that reason SetUp records page.size() and not the target.
  for (int article = 0; page.size() < target_size; ++article) {
    page += "<!-- article " + std::to_string(article) + " -->\n<h2>" + words(8) + "</h2>\n";
    page += "<p>" + words(40) + " &eacute;t&eacute; caf&eacute; &nbsp; <b>" + words(5) +
            "</b> <a href=\"/story/" + std::to_string(article) + ".html\">" + words(3) +
            "</a>.</p>\n";
    page += "<p><font face=\"Arial\" size=\"2\">" + words(60) + " &copy; &#169; &lt;x&gt;</font>\n";
    page += "<table border=0><tr><td>" + words(3) +
            "</td><td align=right>12.5</td></tr>"
            "<tr><td>" +
            words(2) + "</td><td>&frac12;</td></tr></table>\n";
    // A comment that holds a tag, next to the plain article comment above.
    page += "<!--TD <i>sidebar</i> -->\n<blockquote>" + words(20) + "</blockquote><br>\n";
  }
  page += "</body></html>\n";
  return page;
}

class LargePage : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    // The file is written only on the first SetUp and reused by later runs of the fixture.
    // TearDown leaves it in place, and the destructor removes it.
    if (!path_.empty()) return;
    // The process id in the name keeps benchmark processes that run at the same time from sharing
    // one file.
    path_ = (std::filesystem::temp_directory_path() /
             ("pelliver_bench_page_" + std::to_string(getpid()) + ".html"))
                .string();
    std::string page = make_page(4 << 20);
    size_ = page.size();
    std::ofstream(path_, std::ios::binary) << page;
  }
  void TearDown(const benchmark::State&) override {}
  ~LargePage() override {
    if (!path_.empty()) std::filesystem::remove(path_);
  }

 protected:
  std::string path_;
  size_t size_ = 0;
};

BENCHMARK_DEFINE_F(LargePage, DocMarkup)(benchmark::State& state) {
  // Output goes to /dev/null, so the timing covers reading and converting the page rather than
  // storing the result.
  platform::FileHandle sink(std::fopen("/dev/null", "wb"));
  for (auto _ : state) {
    // A fresh stream on every iteration makes each pass read the page from its start.
    plugin::PageStream page(path_);
    int result = plugin::convert_html_to_doc(page, sink.get(), "", 1, plugin::kDocMarkupTexts);
    benchmark::DoNotOptimize(result);
  }
  // Counting the page's size per iteration lets the report show input bytes per second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size_));
}
BENCHMARK_REGISTER_F(LargePage, DocMarkup)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(LargePage, SeekMissingMarker)(benchmark::State& state) {
  for (auto _ : state) {
    plugin::PageStream page(path_);
    // The page never contains this marker, so the search has to read the whole page before it
    // gives up.
    benchmark::DoNotOptimize(plugin::seek_to_occurrence(page, "no such marker", 1, false));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size_));
}
BENCHMARK_REGISTER_F(LargePage, SeekMissingMarker)->Unit(benchmark::kMillisecond);

}  // namespace
