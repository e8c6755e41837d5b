// Widths in pixels of the Palm standard font, by which cells are measured for the tab stops.
#pragma once

namespace convsheet {

// The width of character `c`; every character outside 0x20..0x7E counts 5.
int char_width(unsigned char c);

}  // namespace convsheet
