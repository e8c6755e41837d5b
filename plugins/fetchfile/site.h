// The maker's addresses and line as this plug-in names them: the one place they are written.
#pragma once

#include <string_view>

namespace fetchfile::site {

// The line naming the maker in the about texts.
inline constexpr std::string_view kMakerLine = "Copyright (c) 2000 Quorvex Software\n";
// The maker's update server, where plug-in updates and the documentation archive lie.
inline constexpr std::string_view kUpdateServer = "http://update.quorvex.com";
// The maker's web site: the source when a task has none.
inline constexpr std::string_view kMakerSite = "http://www.quorvex.com/";

}  // namespace fetchfile::site
