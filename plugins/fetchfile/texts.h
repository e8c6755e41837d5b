// What the file and zip downloader says about itself: name, about text, banner, default
// form and error line.
#pragma once

#include "plugins/runtime/dispatch.h"

namespace fetchfile {

// The form's captions, by which the settings are found in params.in.
inline constexpr std::string_view kSourceCaption = "URL/Path to prc, pdb, or Zip";
inline constexpr std::string_view kMemberCaption = "File to get in Zip (blank for all)";

const plugin::PluginTexts& texts();

}  // namespace fetchfile
