// A millisecond counter that only moves forward, for time-outs and settling times.
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start; wraps around like a 32-bit tick counter.
uint32_t tick_count();

}  // namespace platform
