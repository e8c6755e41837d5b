// The sections of the software site's home page (new software, updated software, news) and
// of the maker's homepage (new products up to the folios, the restaurant lists). Every marker
// is found from where the page stands; one that is missing leaves the page at its end, so
// that section and all later ones come out empty.
#include "plugins/clipsoft/sections.h"

#include "plugins/runtime/output_file.h"
#include "plugins/runtime/seek_to_occurrence.h"

namespace clipsoft {
namespace {

using plugin::PageStream;
using plugin::put_bytes;

void find(PageStream& page, std::string_view marker, bool stop_at_start = false) {
  (void)plugin::seek_to_occurrence(page, marker, 1, stop_at_start);
}

const plugin::DocTexts& texts(Format format) {
  return format == kGenericDoc ? plugin::kPlainTexts : kSectionMarkupTexts;
}

void convert(PageStream& page, std::FILE* out, std::string_view end_marker, Format format,
             const plugin::ConverterRules& rules) {
  plugin::convert_html_to_doc(page, out, end_marker, 1, texts(format), rules);
}

constexpr Heading kUpdatedSoftware{"Updated Soft.", "Updated Software", "UPDATED SOFTWARE"};
constexpr Heading kNewNews{"New News", "New News", "NEW NEWS"};

}  // namespace

void write_heading(std::FILE* out, const Heading& heading, Format format) {
  if (format == kGenericDoc) {
    put_bytes(out, kRuleLine);
    put_bytes(out, "\x8D");
    put_bytes(out, heading.capitals);
    return;
  }
  put_bytes(out, "\r\n<HRULE><BOOKMARK NAME=\"");
  put_bytes(out, heading.bookmark);
  put_bytes(out, "\"> <HEADER FONT=1 TEXT=\"");
  put_bytes(out, heading.text);
  put_bytes(out, "\">");
}

// The new software's heading belongs to the title step (see the site's row).
void soft_sections(PageStream& page, std::FILE* out, Format format) {
  const plugin::ConverterRules& rules = kSoftSite.rules;
  find(page, "NEW SOFTWARE");
  find(page, "/TABLE>");
  convert(page, out, "Updated Software", format, rules);
  find(page, "/TABLE>");
  write_heading(out, kUpdatedSoftware, format);
  convert(page, out, "WIDTH=100%", format, rules);
  write_heading(out, kNewNews, format);
  find(page, "NEW NEWS");
  find(page, "/TABLE>");
  convert(page, out, "/TABLE", format, rules);
  put_bytes(out, format == kGenericDoc ? kRuleLine : std::string_view("<HRULE>"));
  find(page, "<TABLE");
  find(page, ">");
  convert(page, out, "/HTML", format, rules);
}

void home_sections(PageStream& page, std::FILE* out, Format format) {
  const plugin::ConverterRules& rules = kHomeSite.rules;
  put_bytes(out, "      ");
  find(page, "New Products", true);  // the words themselves are converted
  convert(page, out, "MORE FOLIOS", format, rules);
  find(page, "MORE RESTAURANTS...");
  convert(page, out, "webring", format, rules);
}

}  // namespace clipsoft
