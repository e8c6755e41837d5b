// Shortening a story's title for the index, by the pixel widths of its characters.
#pragma once

#include <string>

namespace clipnews {

// Titles are kept up to this many pixels.
inline constexpr int kIndexTitleWidth = 145;

// The width of a character in the index's font.
int character_width(unsigned char c);

// Adds up the widths while the sum is below 145; a title that fits whole is kept. Otherwise
// the nearest blank at or before the first character not added becomes an ellipsis (0x85)
// that ends the title; with no such blank the ellipsis takes the 31st character.
std::string shorten_title(const std::string& title);

}  // namespace clipnews
