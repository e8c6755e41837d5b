// What the weather clipper says about itself, and the captions of its form by which its
// settings are found again in params.in.
#pragma once

#include <string_view>

#include "plugins/runtime/dispatch.h"

namespace clipsky {

inline constexpr std::string_view kZipCaption = "5-Digit Zip Code";
inline constexpr std::string_view kFirstOption = "Add Date to Name";
inline constexpr std::string_view kFormatOption = "Lectiva";

const plugin::PluginTexts& texts();

}  // namespace clipsky
