// What the restaurant clipper says about itself, and the form texts by which its settings
// are found again in params.in.
#pragma once

#include <string_view>

#include "plugins/runtime/dispatch.h"

namespace dedozozu {

inline constexpr std::string_view kNameCaption = "File Name on Palm";
inline constexpr std::string_view kPlaceCaption = "Zip Code or City, ST";
// The first options of the two radio groups: their selections stand on the line before.
inline constexpr std::string_view kSearchOption = "City, ST";
inline constexpr std::string_view kFormatOption = "Dinora Database";

const plugin::PluginTexts& texts();

}  // namespace dedozozu
