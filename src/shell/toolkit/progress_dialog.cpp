// The progress box: the bar runs from x 258 over at most 124 pixels.
#include "shell/toolkit/progress_dialog.h"

#include <algorithm>

#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Draws a fixed panel once, then repaints just its bar as work advances. draw_box must come before
// draw_bar, because the frame and title are drawn there alone. Both save the current colour and
// put it back, so progress updates can fall between a caller's own drawing calls.
constexpr int32_t BAR_LEFT = 258;
constexpr int32_t BAR_TOP = 261;
constexpr int32_t BAR_BOTTOM = 265;
constexpr int32_t BAR_FRAME_COLOUR = 55;
constexpr int32_t BAR_EMPTY_COLOUR = 79;
constexpr int32_t BAR_FILLED_COLOUR = 18;

// The whole bar is emptied first, so a smaller width than before also shows correctly. Widths are
// clamped: -5 leaves it empty, and anything above PROGRESS_BAR_WIDTH fills it.
void fill_bar(int width) {
    set_colour(BAR_EMPTY_COLOUR);
    fill_rect(BAR_LEFT, BAR_TOP, BAR_LEFT + PROGRESS_BAR_WIDTH, BAR_BOTTOM);
    width = std::clamp(width, 0, PROGRESS_BAR_WIDTH);
    if (width > 0) {
        set_colour(BAR_FILLED_COLOUR);
        fill_rect(BAR_LEFT, BAR_TOP, BAR_LEFT + width, BAR_BOTTOM);
    }
}

}  // namespace

void ScreenProgressBox::set_busy_pointer(bool busy) {
    if (busy)
        set_pointer_busy();
    else
        set_pointer_arrow();
}

void ScreenProgressBox::draw_box(std::string_view title) {
    const int32_t colour = get_colour();
    draw_panel(240, 220, 400, 280);
    tile_background(240, 220, 400, 246);
    draw_hrule(240, 246, 400);
    set_colour(BAR_FRAME_COLOUR);
    draw_frame_rect(BAR_LEFT - 1, BAR_TOP - 1, BAR_LEFT + PROGRESS_BAR_WIDTH + 1, BAR_BOTTOM + 1);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred(title, 320, 227);
    fill_bar(0);
    present_rect(239, 219, 410, 290);
    set_colour(colour);
}

void ScreenProgressBox::draw_bar(int width) {
    const int32_t colour = get_colour();
    fill_bar(width);
    present_rect(BAR_LEFT - 1, BAR_TOP - 1, BAR_LEFT + PROGRESS_BAR_WIDTH + 1, BAR_BOTTOM + 1);
    set_colour(colour);
}

void ScreenProgressBox::show_message(std::string_view text) { message_box(text); }

// The one shared box, constructed on the first call.
ScreenProgressBox& screen_progress_box() {
    static ScreenProgressBox box;
    return box;
}

}  // namespace vlm2
