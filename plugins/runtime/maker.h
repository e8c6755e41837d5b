// The maker's texts as every plug-in names them: the copyright line of the about texts and
// banners, the web site and the update server. The one place they are written.
#pragma once

#include <string>
#include <string_view>

namespace plugin::maker {

// The line naming the maker, line end included.
inline constexpr std::string_view kCopyrightLine = "Copyright (c) 2000 Quorvex Software\n";
// The maker's web site: its host, and its address.
inline constexpr std::string_view kWebHost = "www.quorvex.com";
inline constexpr std::string_view kWebSite = "http://www.quorvex.com/";
static_assert(kWebSite.substr(7, kWebHost.size()) == kWebHost);
// The maker's copyright notice in two short lines, and the line stating its rights: the
// lines naming the maker in the narrow help window of a folio.
inline constexpr std::string_view kCopyrightNotice[] = {"Copyright (c) 2000", "Quorvex Software"};
inline constexpr std::string_view kRightsLine = "All rights reserved.";
// The update server, where plug-in updates and documentation archives lie.
inline constexpr std::string_view kUpdateServer = "http://update.quorvex.com";

// The address of a plug-in's update archive: "/download/plugins/", the base name of
// `program_file` (such as clippage.exe) and ".zip" on the update server.
inline std::string update_archive(std::string_view program_file) {
  std::string_view base = program_file.substr(0, program_file.rfind('.'));
  return std::string(kUpdateServer) + "/download/plugins/" + std::string(base) + ".zip";
}

}  // namespace plugin::maker
