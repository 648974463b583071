// Numbers and season dates drawn in the current font and colour.
#pragma once

#include <cstdint>

namespace vlm2 {

// The number as `format_number` writes it (flags 2, 4 and 8), drawn from x,
// ending at x (flag 1) or centred on x (flag 0x10). The end x.
int32_t draw_number(int32_t value, int32_t x, int32_t y, int flags);
// "Monday 29th July 1996" / "Mon 29th Jul 1996" drawn from (x, y). The end x.
int32_t draw_date_long(int32_t day, int32_t season, int32_t x, int32_t y);
int32_t draw_date_short(int32_t day, int32_t season, int32_t x, int32_t y);

}  // namespace vlm2
