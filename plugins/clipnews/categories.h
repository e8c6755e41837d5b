// The news clipper's categories: each a name and the pattern its story links begin with.
#pragma once

#include <array>
#include <string_view>

namespace clipnews {

struct Category {
  std::string_view name;     // as the index and the link list show it
  std::string_view pattern;  // matched against the start of a link's address
};

inline constexpr size_t kCategoryCount = 15;

// In the form's order.
inline constexpr std::array<Category, kCategoryCount> kCategories{{
    {"US News", "/2***/US/"},
    {"World News", "/2***/WORLD/"},
    {"Finance", "/cnnfn/2***/"},
    {"Technology", "/2***/TECH/"},
    {"Entertainment", "/2***/SHOWBIZ/"},
    {"Politics", "/2***/ALLPOLITICS/"},
    {"Sports", "/cnnsi/"},
    {"Travel", "/2***/TRAVEL/"},
    {"Arts & Style", "/2***/STYLE/"},
    {"Food", "/2***/FOOD/"},
    {"Nature", "/2***/NATURE/"},
    {"Health", "/2***/HEALTH/"},
    {"Books", "/2***/books/"},
    {"Law", "/2***/LAW/"},
    {"Special Features", "/SPECIALS/2***"},
}};

// Compares two texts character by character with ASCII letters folded; an asterisk in
// either matches any one character, and also the end of the other text. Returns 0 when they
// are equal so, non-zero otherwise.
int wildcard_compare(std::string_view pattern, std::string_view text);

}  // namespace clipnews
