// Passes "-s" and "-r0": the first result page, then the number of restaurants it reports
// and a fetch command for each further page that will be read.
#include <cstdio>

#include "platform/file_handle.h"
#include "plugins/dedozozu/site.h"
#include "plugins/dedozozu/steps.h"
#include "plugins/runtime/page_stream.h"
#include "plugins/runtime/script.h"
#include "plugins/runtime/seek_to_occurrence.h"

namespace dedozozu {
namespace {

using plugin::PageStream;

// The line that reports the number of restaurants is read with room for 499 characters.
constexpr size_t kCountLineMax = 499;
// The number stands in the line's last stretch: the search for it starts this far before
// the line's end.
constexpr size_t kCountFromEnd = 20;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The rest of the page's current line, without its line end.
std::string rest_of_line(PageStream& page, size_t max) {
  std::string line;
  for (int c; line.size() < max && (c = page.get()) != EOF && c != '\n';)
    line.push_back(static_cast<char>(c));
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

// The run of digits nearest before the line's last 20 characters; 1 if the line holds none
// there, or is shorter than that.
int restaurant_count(const std::string& line) {
  if (line.size() < kCountFromEnd) return 1;
  size_t i = line.size() - kCountFromEnd + 1;
  while (i > 0 && !is_digit(line[i - 1])) --i;
  if (i == 0) return 1;
  size_t start = i - 1;
  while (start > 0 && is_digit(line[start - 1])) --start;
  long long count = 0;
  for (size_t j = start; j < line.size() && is_digit(line[j]) && count < 1000000000; ++j)
    count = count * 10 + (line[j] - '0');
  return static_cast<int>(count);
}

// An empty dineout.tmp; false if it can't be made.
bool create_empty_output() {
  std::string path(kOutputFile);
  platform::FileHandle file(std::fopen(path.c_str(), "we"));
  return file && std::fclose(file.release()) == 0;
}

}  // namespace

std::string page_file(int k) {
  char name[32];
  std::snprintf(name, sizeof name, "dine%04d.tmp", k);
  return name;
}

std::string result_page_address(const Settings& s, int first) {
  std::string address(site::kBase);
  if (s.by_city()) {
    address += "/SearchUSA/SC_CuisineResult.asp?StateAbbrev=" + s.state + "&City=" + s.city;
  } else {
    address += "/SearchUSA/Zip_AdvancedResult.asp?Zipcode=" + s.place +
               "&Rad=" + std::to_string(s.radius()) +
               "&Cuisine=AllC&E=AllE&D=0&T=0&C=0&W=0&S=0&V=0&G=0&M=0";
  }
  return address + "&R=" + std::to_string(first);
}

bool fetch_first_page(const Settings& s) {
  plugin::Script script;
  script.http(result_page_address(s, 1), page_file(0)).message("Analyzing Page...").next_pass();
  return script.write();
}

// Pages beyond the last one read are not asked for.
bool fetch_more_pages(const Settings& s) {
  plugin::Script script;
  script.message("Restaurant listings...");
  PageStream page(page_file(0), PageStream::Mode::kText);
  if (page.is_open() && create_empty_output()) {
    int count = 1;
    if (plugin::seek_to_occurrence(page, "class=BContent>", 1, false) == 0) {
      count = restaurant_count(rest_of_line(page, kCountLineMax));
      script.message("Found " + std::to_string(count) + " restaurants");
      for (int k = 1; k < kPageCount && kListingsPerPage * k < count; ++k)
        script.http(result_page_address(s, kListingsPerPage * k), page_file(k));
    }
    std::printf("Found %d restaurants\n", count);
  }
  script.next_pass();
  return script.write();
}

}  // namespace dedozozu
