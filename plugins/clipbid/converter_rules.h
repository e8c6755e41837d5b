// The auction clipper converts with the stock quote clipper's variant: one variant for both.
#pragma once

#include "plugins/clipstock/converter_rules.h"

namespace clipbid {

inline constexpr const plugin::ConverterRules& kConverterRules = clipstock::kConverterRules;

}  // namespace clipbid
