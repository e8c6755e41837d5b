// Extracting the listings: each begins after its marker and ends at "Cuisine:</b>", whose
// line holds the cuisine text.
#include "plugins/dedozozu/listings.h"

#include <cstdio>

#include "platform/file_handle.h"
#include "plugins/dedozozu/converter_rules.h"
#include "plugins/dedozozu/steps.h"
#include "plugins/runtime/seek_to_occurrence.h"

namespace dedozozu {
namespace {

using plugin::PageStream;

constexpr std::string_view kListingStart = "top class=BodyContent>";
constexpr std::string_view kCuisineMarker = "Cuisine:</b>";
// The cuisine line is read with room for 199 characters.
constexpr size_t kCuisineLineMax = 199;

void write(std::FILE* out, std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), out);
}

// The rest of the page's current line, without its line end, whatever the page's line ends.
std::string rest_of_line(PageStream& page) {
  std::string line;
  for (int c; line.size() < kCuisineLineMax && (c = page.get()) != EOF && c != '\n';)
    line.push_back(static_cast<char>(c));
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

// Whether the listing's text, written into `out` from byte `from` on, ends a line: the name
// line and the "$$" line must be lines of their own, also when the page's listing has no
// text or no line break before its cuisine.
bool ends_line(std::FILE* out, long from) {
  long end = std::ftell(out);
  if (end <= from || std::fseek(out, end - 1, SEEK_SET) != 0) return false;
  int last = std::fgetc(out);
  std::fseek(out, 0, SEEK_END);
  return last == '\n';
}

// Every listing of one page; returns their number.
int extract_page(PageStream& page, std::FILE* out) {
  int listings = 0;
  while (plugin::seek_to_occurrence(page, kListingStart, 1, false) == 0) {
    ++listings;
    write(out, ">>>\r\n");
    long text_start = std::ftell(out);
    // A listing that the page ends in has no cuisine text: its name alone then tells.
    std::string cuisine;
    if (plugin::convert_html_to_doc(page, out, kCuisineMarker, 1, plugin::kPlainTexts,
                                    kConverterRules) == 0)
      cuisine = rest_of_line(page);
    if (!ends_line(out, text_start)) write(out, "\r\n");
    write(out, "$$" + cuisine + "\r\n");
  }
  return listings;
}

}  // namespace

int extract_listings() {
  std::string path(kWorkFile);
  platform::FileHandle out(std::fopen(path.c_str(), "w+be"));
  if (!out) return 0;
  int listings = 0;
  for (int k = 0; k < kPageCount; ++k) {
    PageStream page(page_file(k), PageStream::Mode::kText);
    if (page.is_open()) listings += extract_page(page, out.get());
  }
  bool ok = std::ferror(out.get()) == 0;
  ok = std::fclose(out.release()) == 0 && ok;
  if (ok) return listings;
  std::remove(path.c_str());
  return -1;
}

std::string_view cuisine_text(std::string_view line) {
  size_t i = line.starts_with("$$") ? 2 : 0;
  while (i < line.size() && line[i] >= 1 && line[i] <= 32) ++i;
  return line.substr(i);
}

}  // namespace dedozozu
