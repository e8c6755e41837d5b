// Matching story addresses against the category patterns.
#include "plugins/clipnews/categories.h"

#include "platform/ascii.h"

namespace clipnews {

int wildcard_compare(std::string_view pattern, std::string_view text) {
  for (size_t i = 0;; ++i) {
    bool pattern_ended = i >= pattern.size();
    bool text_ended = i >= text.size();
    if (pattern_ended && text_ended) return 0;
    // A text that ends where the other holds '*' still matches: "ab*" against "ab" gives 0.
    if ((pattern_ended && text[i] == '*') || (text_ended && pattern[i] == '*')) return 0;
    if (pattern_ended || text_ended) return 1;
    if (pattern[i] == '*' || text[i] == '*') continue;
    if (platform::ascii_upper(pattern[i]) != platform::ascii_upper(text[i])) return 1;
  }
}

}  // namespace clipnews
