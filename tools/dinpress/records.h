// The bytes of the two kinds of record in a restaurant database: the label record and the
// entry records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dinpress/labels.h"

namespace dinpress {

// Four zero bytes, "Custom Labels", the 12 category labels, the 5 attribute labels and the
// block's further lines, each text followed by a NUL byte.
std::string label_record(const Labels& labels, const std::vector<std::string>& block_lines);

// Type mask and attribute mask (2 bytes each, big-endian), the name and a NUL, then the
// note lines joined by LF and ended by a NUL; without note lines the record ends with the
// name's NUL.
std::string entry_record(uint16_t type_mask, uint16_t attribute_mask, std::string_view name,
                         const std::vector<std::string>& notes);

}  // namespace dinpress
