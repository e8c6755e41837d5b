// What the page clipper says about itself, and the captions of its form by which its
// settings are found again in params.in.
#pragma once

#include <string_view>

#include "plugins/runtime/dispatch.h"

namespace clippage {

inline constexpr std::string_view kNameCaption = "File Name on Palm";
inline constexpr std::string_view kStartMarkerCaption = "occurance of";
inline constexpr std::string_view kStartOccurrenceOption = "First";
inline constexpr std::string_view kEndMarkerCaption = "   occurance of";
inline constexpr std::string_view kEndOccurrenceOption = "Next";
inline constexpr std::string_view kFirstOption = "Add Date to Name";
inline constexpr std::string_view kFormatOption = "Lectiva";

const plugin::PluginTexts& texts();

}  // namespace clippage
