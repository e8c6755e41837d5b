// What the spreadsheet converter says about itself, and the captions of its form by which
// its settings are found again in params.in.
#pragma once

#include <string_view>

#include "plugins/runtime/dispatch.h"

namespace convsheet {

inline constexpr std::string_view kLocationCaption = "CSV File Location (or URL)";
inline constexpr std::string_view kNameCaption = "Palm File Name";
inline constexpr std::string_view kFirstOption = "Add Date to Name";
inline constexpr std::string_view kMaxWidthCaption = "Maximum Column Width";

const plugin::PluginTexts& texts();

}  // namespace convsheet
