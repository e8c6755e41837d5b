// Pass "-r1": the listings sorted into at most 12 categories by the cuisine table, written as
// a restaurant list for the database builder or as a Doc text; then the build command.
#include <array>
#include <cstdio>
#include <vector>

#include "platform/ascii.h"
#include "platform/text_file.h"
#include "plugins/dedozozu/cuisines.h"
#include "plugins/dedozozu/listings.h"
#include "plugins/dedozozu/site.h"
#include "plugins/dedozozu/steps.h"
#include "plugins/runtime/html_to_doc.h"
#include "plugins/runtime/script.h"

namespace dedozozu {
namespace {

using Counts = std::array<int, kCuisineCount>;

// The guide shows at most this many categories; rows 0 and 1 always.
constexpr int kCategorySlots = 12;
constexpr size_t kAlwaysShown = 2;
// dinework.tmp's lines are read with room for 499 characters, and so is a listing's text.
constexpr size_t kWorkLineBuffer = 500;
constexpr size_t kListingTextMax = 499;

bool is_listing_start(std::string_view line) {
  return line.starts_with(">>>");
}
bool is_cuisine_line(std::string_view line) {
  return line.starts_with("$$");
}

// Counts the listings of each row, by their cuisine texts and names.
Counts count_listings() {
  Counts counts{};
  platform::TextReader work(kWorkFile);
  if (!work.is_open()) return counts;
  std::string line;
  std::string name;  // with its line end
  while (work.read_piece(line, kWorkLineBuffer)) {
    if (is_listing_start(line)) {
      if (!work.read_piece(name, kWorkLineBuffer)) break;
    } else if (is_cuisine_line(line)) {
      ++counts[find_cuisine(cuisine_text(line), name)];
    }
  }
  return counts;
}

// Folds the rows with the fewest listings into their parents until the guide's 12 places
// hold every row still in use.
void collapse(Counts& counts) {
  int used = static_cast<int>(kAlwaysShown);
  for (size_t row = kAlwaysShown; row < counts.size(); ++row)
    if (counts[row] != 0) ++used;
  for (int collapsed = 0; collapsed < used - kCategorySlots;) {
    size_t smallest = 0;
    for (size_t row = kAlwaysShown; row < counts.size(); ++row)
      if (counts[row] != 0 && (smallest == 0 || counts[row] <= counts[smallest])) smallest = row;
    if (smallest == 0) break;
    const Cuisine& row = kCuisines[smallest];
    std::printf("Collapsing %.*s (%d)\n", static_cast<int>(row.label.size()), row.label.data(),
                counts[smallest]);
    size_t parent = find_cuisine(row.parent, "");
    if (counts[parent] == 0) --collapsed;
    counts[parent] += counts[smallest];
    counts[smallest] = 0;
    ++collapsed;
  }
}

bool is_ascii_letter(char c) {
  return platform::ascii_lower(c) >= 'a' && platform::ascii_lower(c) <= 'z';
}

// The guide's categories in order: by the first letter of their labels, a to z, then those
// that begin with any other character; table order within each.
std::vector<size_t> category_list(const Counts& counts) {
  std::vector<size_t> rows;
  for (int pass = 0; pass <= 26; ++pass) {
    for (size_t row = 0; row < counts.size(); ++row) {
      if (counts[row] == 0 && row >= kAlwaysShown) continue;
      char first = kCuisines[row].label.empty() ? '\0' : kCuisines[row].label[0];
      bool taken = pass < 26 ? platform::ascii_lower(first) == 'a' + pass : !is_ascii_letter(first);
      if (!taken) continue;
      rows.push_back(row);
      const std::string_view label = kCuisines[row].label;
      std::printf("%.*s:%d\n", static_cast<int>(label.size()), label.data(), counts[row]);
    }
  }
  return rows;
}

// The row whose label an entry shows: its own, or the nearest one up its parents that is
// in use.
size_t shown_row(size_t row, const Counts& counts) {
  for (size_t steps = 0; counts[row] == 0 && row != 0 && steps < kCuisineCount; ++steps)
    row = find_cuisine(kCuisines[row].parent, "");
  return row;
}

// On the type keyword line the database builder matches a label with each blank as "_".
std::string type_keyword(std::string_view label) {
  std::string keyword(label);
  for (char& c : keyword)
    if (c == ' ') c = '_';
  return keyword;
}

void write_head(platform::TextWriter& out, const Settings& s, int listings,
                const std::vector<size_t>& categories) {
  const std::string where = s.by_city() ? s.city : s.place;
  switch (s.output()) {
    case kRestaurantList: {
      std::printf("\nCategories:\n\n");
      out.write("#\n# Dinora Restaurant File\n# Created by Pelliver Dining Plug-In Module\n#\n");
      out.write("# NumRecords: " + std::to_string(listings) + "\nCustom Labels\n");
      for (size_t row : categories) out.write(std::string(kCuisines[row].label) + "\n");
      for (size_t i = categories.size(); i < kCategorySlots; ++i) out.write("Unused\n");
      out.write("Fast\nCheap\nNice\nOuts\nBeen\n");
      out.write(site::kCreditLine);
      break;
    }
    case kLectivaDocument:
      out.write("<HEADER ALIGN=CENTER FONT=1 TEXT=\"Restaurants for " + where + "\">\n");
      break;
    case kGenericDocument:
      out.write("Restaurants for " + where + "\r\n");
      break;
  }
}

void write_entry(platform::TextWriter& out, Format format, std::string name, std::string_view label,
                 const std::string& text) {
  if (name.starts_with(' ')) name.erase(0, 1);
  switch (format) {
    case kRestaurantList:
      out.write(">>>\n" + name + "\n\t" + type_keyword(label) + "\n\n" + text + "\n");
      break;
    case kLectivaDocument:
      out.write("<HRULE>\n" + name + "\nCategory: " + std::string(label) + "\n" + text + "\n");
      break;
    case kGenericDocument:
      out.write(std::string(plugin::kPlainRule) + "\n" + name +
                "\nCategory: " + std::string(label) + "\n" + text + "\n");
      break;
  }
}

// Every listing of dinework.tmp, under the label of its category.
void write_entries(platform::TextWriter& out, Format format, const Counts& counts) {
  platform::TextReader work(kWorkFile);
  if (!work.is_open()) return;
  std::string line;
  while (work.read_line(line, kWorkLineBuffer)) {
    if (!is_listing_start(line)) continue;
    std::string name;
    if (!work.read_line(name, kWorkLineBuffer)) return;
    std::string text;
    while (work.read_line(line, kWorkLineBuffer) && !is_cuisine_line(line)) {
      text += line + "\n";
      if (text.size() > kListingTextMax) text.resize(kListingTextMax);
    }
    if (!is_cuisine_line(line)) return;
    size_t row = shown_row(find_cuisine(cuisine_text(line), name), counts);
    write_entry(out, format, name, kCuisines[row].label, text);
  }
}

// The guide into dineout.tmp (text). A file that can't be made is left out; false if
// writing it failed, and then it is removed.
bool write_guide(const Settings& s, int listings, const Counts& counts,
                 const std::vector<size_t>& categories) {
  platform::TextWriter out(kOutputFile);
  if (!out.is_open()) return true;
  write_head(out, s, listings, categories);
  write_entries(out, s.output(), counts);
  if (out.close()) return true;
  std::remove(std::string(kOutputFile).c_str());
  return false;
}

}  // namespace

bool build_guide(const Settings& s) {
  plugin::Script script;
  int listings = extract_listings();
  Counts counts = listings < 0 ? Counts{} : count_listings();
  collapse(counts);
  std::vector<size_t> categories = category_list(counts);
  if (listings < 0 || !write_guide(s, listings, counts, categories)) {
    std::string file(listings < 0 ? kWorkFile : kOutputFile);
    (void)script.error("Couldn't write " + file).write();
    return false;
  }
  switch (s.output()) {
    case kRestaurantList:
      script.make_meal(kOutputFile, s.name);
      break;
    case kLectivaDocument:
      script.make_doc(kOutputFile, s.name, "-t");
      break;
    case kGenericDocument:
      script.make_doc(kOutputFile, s.name);
      break;
  }
  return script.done().write();
}

}  // namespace dedozozu
