// The page clipper's variant of the HTML converter: the standard conversion.
#pragma once

#include "plugins/runtime/html_to_doc.h"

namespace clippage {

inline constexpr plugin::ConverterRules kConverterRules{};

}  // namespace clippage
