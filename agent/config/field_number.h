// Reading a number typed into a dialog field: the timer's hour and minute, the proxy port.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The decimal number at the start of `text` (leading blanks and one sign allowed, reading
// stops at the first other character). None when the text starts with no number or the
// number does not fit 32 bits.
std::optional<int32_t> read_field_number(std::string_view text);
