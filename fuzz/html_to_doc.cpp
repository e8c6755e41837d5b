// The HTML converter on any page, in each of its ways of writing: the first byte picks the
// texts, the rules and the end marker; the rest is the page.
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "plugins/runtime/html_to_doc.h"

namespace {

constexpr plugin::SkipRule kSkips[] = {{"<!--AD", 6, "-->"}, {"<TABLE CLASS=NAV", 16, "</TABLE>"}};
constexpr std::string_view kDropped[] = {"&nbsp;|", "[ad]"};

// Every site-specific rule switched away from its default.
constexpr plugin::ConverterRules kAllRules{
    .consume_skip_openers = true,
    .comment_sections = kSkips,
    .extra_tags = kSkips,
    .skip_redirects = kSkips,
    .dropped_texts = kDropped,
    .cell_restart_texts = kDropped,
    .dropped_after_skip = "</A>",
    .keep_bold = true,
    .direct_bold = true,
    .sup_parentheses = false,
    .row_line_end = false,
    .cell_count = plugin::When::kIfColumn,
    .cell_line_end = plugin::When::kIfColumn,
    .end_position = plugin::EndPosition::kLookAheadLess33,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::FILE* sink = std::fopen("/dev/null", "wb");
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  std::string_view page(reinterpret_cast<const char*>(data + 1), size - 1);
  auto input = plugin::PageStream::from_bytes(
      page, choice & 1 ? plugin::PageStream::Mode::kText : plugin::PageStream::Mode::kBinary);
  const plugin::DocTexts& texts = choice & 2 ? plugin::kDocMarkupTexts : plugin::kPlainTexts;
  const plugin::ConverterRules& rules = choice & 4 ? kAllRules : plugin::kStandardRules;
  std::string_view end_marker = choice & 8 ? "</BODY>" : "";
  (void)plugin::convert_html_to_doc(input, sink, end_marker, (choice >> 4) & 3, texts, rules,
                                    (choice >> 6) * 16);
  return 0;
}
