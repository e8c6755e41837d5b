// The restaurant clipper's three passes: "-s" asks for the first result page, "-r0" reads the
// number of restaurants found and asks for the other pages, "-r1" extracts every listing,
// sorts the listings into categories and writes the guide, then asks for the database.
#pragma once

#include <string>
#include <string_view>

#include "plugins/dedozozu/settings.h"

namespace dedozozu {

inline constexpr std::string_view kWorkFile = "dinework.tmp";
inline constexpr std::string_view kOutputFile = "dineout.tmp";

// A result page holds eight listings; pages 0 to 24 are read.
inline constexpr int kListingsPerPage = 8;
inline constexpr int kPageCount = 25;

// The work file that receives result page k.
std::string page_file(int k);

// The search's result page that begins with listing `first` (counted from 1).
std::string result_page_address(const Settings& settings, int first);

// Each writes its pass's status.out; false if a work file could not be written.
[[nodiscard]] bool fetch_first_page(const Settings& settings);
[[nodiscard]] bool fetch_more_pages(const Settings& settings);
[[nodiscard]] bool build_guide(const Settings& settings);

}  // namespace dedozozu
