// The list of file names the tactics screens share: ten rows of 17 pixels
// in a box with its scroll arrows at the right, a row highlighted, and what
// a press at the pointer does to it.
#pragma once

#include <cstdint>
#include <span>

#include "setup/tactics_files.h"

namespace vlm2 {

inline constexpr int32_t LIST_BOX_ROWS = 10, LIST_BOX_ROW_H = 17;
inline constexpr int32_t LIST_BOX_ICON_SIZE = 20;
// How long a second click on the same row counts as a double click, in ticks.
inline constexpr int32_t LIST_BOX_DOUBLE_CLICK_TICKS = 15;
inline constexpr int32_t LIST_BOX_CURSOR_COLOUR = 11, LIST_BOX_GROUND_COLOUR = 2;

// Press results of press_list.
inline constexpr int32_t LIST_PRESS_NONE = -2, LIST_PRESS_SCROLLED = -1;

struct ListBox {
    int32_t x1, y1, x2;
    int32_t top = 0;  // the first name shown
    int32_t y2() const { return y1 + LIST_BOX_ROWS * LIST_BOX_ROW_H; }
    int32_t up_x() const { return x2 + 6; }
    int32_t down_y() const { return y2() - LIST_BOX_ICON_SIZE; }
};

// The box, the names from `top` on (the highlighted one on the cursor) and
// the two arrows.
void draw_list(const ListBox& box, std::span<const TacticsFileHeader> names, int32_t highlighted);
// What a press at the pointer does to the list: LIST_PRESS_NONE nothing,
// LIST_PRESS_SCROLLED an arrow moved it a row, else the index of the name
// pressed.
int32_t press_list(ListBox& box, int32_t count);

}  // namespace vlm2
