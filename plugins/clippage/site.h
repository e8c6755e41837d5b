// The maker's line and update server as this plug-in names them: the one place they are
// written.
#pragma once

#include <string_view>

namespace clippage::site {

// The maker's copyright line in the about text and the banner.
inline constexpr std::string_view kCopyrightLine = "Copyright (c) 2000 Quorvex Software\n";
// The maker's update server, where this plug-in's update archive lies.
inline constexpr std::string_view kUpdateServer = "http://update.quorvex.com";

}  // namespace clippage::site
