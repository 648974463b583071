// The shared list of file names (see list_box.h).
#include "shell/toolkit/list_box.h"

#include <algorithm>

#include "common/fixed_text.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {
// Shows ten rows of a longer list of names and turns a press at the pointer into a scroll or the
// index of a name. The two functions share box.top: press_list moves it but repaints no rows, so
// the caller has to call draw_list again to show the move.
constexpr int32_t UP_ICON = 14, DOWN_ICON = 15, UP_PRESSED = 28, DOWN_PRESSED = 29;
}

void draw_list(const ListBox& box, std::span<const TacticsFileHeader> names, int32_t highlighted) {
    set_colour(LIST_BOX_GROUND_COLOUR);
    fill_rect(box.x1, box.y1, box.x2, box.y2());
    set_colour(PANEL_SHADOW_COLOUR);
    draw_frame_rect(box.x1 - 1, box.y1 - 1, box.x2 + 1, box.y2() + 1);
    select_font(&newfont);
    for (int32_t r = 0; r < LIST_BOX_ROWS; ++r) {
        const int32_t k = box.top + r;
        // A list shorter than the box leaves bare ground below its last name.
        if (k >= static_cast<int32_t>(names.size())) break;
        const int32_t y = box.y1 + LIST_BOX_ROW_H * r;
        if (k == highlighted) {
            set_colour(LIST_BOX_CURSOR_COLOUR);
            fill_rect(box.x1 + 1, y + 1, box.x2 - 1, y + LIST_BOX_ROW_H - 1);
        }
        // Set again for each row, because the cursor's fill changes the current colour.
        set_colour(DIALOG_TEXT_COLOUR);
        draw_text(text_of(names[static_cast<std::size_t>(k)].name), box.x1 + 6, y + 3);
    }
    draw_icon(UP_ICON, box.up_x(), box.y1);
    draw_icon(DOWN_ICON, box.up_x(), box.down_y());
}

int32_t press_list(ListBox& box, int32_t count) {
    const PointerState& p = pointer_state();
    if (point_in_rect(p.x, p.y, box.up_x(), box.y1, box.up_x() + LIST_BOX_ICON_SIZE, box.y1 + LIST_BOX_ICON_SIZE)) {
        press_icon(UP_PRESSED, box.up_x(), box.y1);
        box.top = std::max(0, box.top - 1);
        return LIST_PRESS_SCROLLED;
    }
    if (point_in_rect(p.x, p.y, box.up_x(), box.down_y(), box.up_x() + LIST_BOX_ICON_SIZE,
                      box.down_y() + LIST_BOX_ICON_SIZE)) {
        press_icon(DOWN_PRESSED, box.up_x(), box.down_y());
        // The last name stops on the bottom row: with 14 names top goes no further than 4. With
        // ten or fewer the inner max keeps it at 0.
        box.top = std::clamp(box.top + 1, 0, std::max(0, count - LIST_BOX_ROWS));
        return LIST_PRESS_SCROLLED;
    }
    // The row of pixels at y2 is left out, since 170 / 17 would give an eleventh row.
    if (!point_in_rect(p.x, p.y, box.x1, box.y1, box.x2, box.y2() - 1)) return LIST_PRESS_NONE;
    const int32_t k = box.top + (p.y - box.y1) / LIST_BOX_ROW_H;
    return k < count ? k : LIST_PRESS_NONE;
}

}  // namespace vlm2
