// For tests: decodes a compressed Doc text record by the published code table, so that
// round trips can be checked independently of how the compressor chose its codes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lectpress {

// The decoded bytes, or nothing when the record is malformed (a code cut short, or a
// back-reference reaching before the record's start).
std::optional<std::vector<uint8_t>> doc_decode(std::span<const uint8_t> record);

}  // namespace lectpress
