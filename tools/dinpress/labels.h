// Category and attribute labels of a restaurant list, and the keyword matching that turns
// an entry's keyword line into a bit mask.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dinpress {

inline constexpr size_t kCategoryCount = 12;
inline constexpr size_t kAttributeCount = 5;
inline constexpr size_t kCategoryLabelLength = 12;  // custom labels are cut to this
inline constexpr size_t kAttributeLabelLength = 8;

struct Labels {
  std::array<std::string, kCategoryCount> categories;
  std::array<std::string, kAttributeCount> attributes;
};

// The labels of a list without a label block.
const Labels& default_labels();

// Bit k is set when labels[k] is not empty and occurs in `line`, ASCII letters compared
// without regard to case and every space of the label matched by '_' in the line.
uint16_t keyword_mask(std::string_view line, std::span<const std::string> labels);

}  // namespace dinpress
