// The restaurant clipper's cuisine table: how the listing site names each cuisine, the label
// the guide shows for it, the row it is folded into when there are too many categories, and
// the words of a restaurant's name that tell its cuisine when the site's text does not.
#pragma once

#include <array>
#include <string_view>

namespace dedozozu {

struct Cuisine {
  std::string_view label;   // the category name in the guide
  std::string_view code;    // a cuisine text that begins with it belongs to this row
  std::string_view parent;  // a cuisine text leading to the row this one is folded into
  std::array<std::string_view, 4> keywords;  // name words that begin with one belong here
};

inline constexpr size_t kCuisineCount = 86;

// Searched in this order; every comparison ignores the case of ASCII letters.
extern const std::array<Cuisine, kCuisineCount> kCuisines;

// The row of a listing: the first whose code begins the cuisine text; else, for each word of
// the name in order (a word starts at the name's first character and after every blank), the
// first row whose code or a keyword begins the name from there; else row 0.
size_t find_cuisine(std::string_view cuisine_text, std::string_view name);

}  // namespace dedozozu
