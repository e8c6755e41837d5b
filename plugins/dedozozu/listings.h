// The listings of the fetched result pages, in the intermediate file dinework.tmp: for each
// listing a line ">>>", its text as converted (the first line is the restaurant's name), and
// a line "$$" with its cuisine text.
#pragma once

#include <string>
#include <string_view>

namespace dedozozu {

// Writes dinework.tmp from the result pages 0 to 24 that are there. Returns the number of
// listings, or -1 if dinework.tmp could not be written (then it is removed); a file that
// can't be opened at all gives 0 listings and no file.
int extract_listings();

// The cuisine text of a "$$" line: what follows the "$$" and the blanks and control
// characters after it.
std::string_view cuisine_text(std::string_view line);

}  // namespace dedozozu
