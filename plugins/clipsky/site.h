// The weather service the weather clipper reads: its host and the address of its local
// pages by ZIP code. The one place they are written.
#pragma once

#include <string_view>

namespace clipsky {

inline constexpr std::string_view kHost = "www.skyreport.com";
// The local page of a ZIP code is this, the ZIP code and ".html".
inline constexpr std::string_view kZipPages = "http://www.skyreport.com/weather/us/zips/";
static_assert(kZipPages.substr(7, kHost.size()) == kHost);

}  // namespace clipsky
