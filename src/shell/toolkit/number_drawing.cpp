// Numbers and dates: formatted into a buffer of their own, then drawn.
#include "shell/toolkit/number_drawing.h"

#include <array>

#include "records/number_text.h"
#include "shell/toolkit/text.h"

namespace vlm2 {

// Each function formats into a zero-filled stack buffer and draws the text at once, before that
// buffer goes out of scope. For numbers the alignment flags are tested in order, so
// NUMBER_RIGHT_ALIGNED wins when NUMBER_CENTRED is set too.
int32_t draw_number(int32_t value, int32_t x, int32_t y, int flags) {
    std::array<char, NUMBER_TEXT_SIZE> buffer{};
    const std::string_view text = format_number(buffer, value, flags);
    if (flags & NUMBER_RIGHT_ALIGNED) return draw_text_right(text, x, y);
    if (flags & NUMBER_CENTRED) return draw_text_centred(text, x, y);
    return draw_text(text, x, y);
}

int32_t draw_date_long(int32_t day, int32_t season, int32_t x, int32_t y) {
    std::array<char, DATE_TEXT_SIZE> buffer{};
    return draw_text(format_date_long(buffer, day, season), x, y);
}

int32_t draw_date_short(int32_t day, int32_t season, int32_t x, int32_t y) {
    std::array<char, DATE_TEXT_SIZE> buffer{};
    return draw_text(format_date_short(buffer, day, season), x, y);
}

}  // namespace vlm2
