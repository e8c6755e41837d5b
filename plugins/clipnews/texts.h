// What the news clipper says about itself, and the form texts by which its settings are
// found again in params.in.
#pragma once

#include <string_view>

#include "plugins/runtime/dispatch.h"

namespace clipnews {

// The first option of each group: the group's states stand on the line before it.
inline constexpr std::string_view kCategoriesOption = "US News";
inline constexpr std::string_view kSuffixOption = "Add Date to Name";
inline constexpr std::string_view kFormatOption = "Lectiva";

// The database's name, before the date and time are added.
inline constexpr std::string_view kDatabaseName = "CNN News";

const plugin::PluginTexts& texts();

}  // namespace clipnews
