// The restaurant listing site the restaurant clipper reads, and the place it looks in when a
// task names none. The one place they are written.
#pragma once

#include <string_view>

namespace dedozozu::site {

inline constexpr std::string_view kHost = "www.dining-guide.example";
// The search pages are paths on this address.
inline constexpr std::string_view kBase = "http://www.dining-guide.example";
// The line of the restaurant list that credits the listing site, line end included.
inline constexpr std::string_view kCreditLine = "Listings courtesy of www.dining-guide.example\n";

// The place searched when params.in holds none: a ZIP code, and the city (as a search
// address writes it) and state it lies in.
inline constexpr std::string_view kDefaultPlace = "94401";
inline constexpr std::string_view kDefaultCity = "San%20Mateo";
inline constexpr std::string_view kDefaultState = "CA";

}  // namespace dedozozu::site
