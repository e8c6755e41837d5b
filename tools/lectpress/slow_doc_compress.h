// For tests only: the Doc piece compression written down step by step as the procedure
// describes it (a plain scan of the window for every candidate, then a second pass that
// merges escaped bytes). Slow; the fast compressor must produce exactly its bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lectpress {

std::vector<uint8_t> slow_doc_compress(std::span<const uint8_t> piece);

}  // namespace lectpress
