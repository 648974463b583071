// The desk's column menus: a panel of plain buttons stacked down the middle of
// the screen, one a row, as the transfer and underhand dealings menus show.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vlm2 {

// Where the column stands: its buttons' left and right edges, the first
// button's top and the step from one button to the next.
inline constexpr int32_t COLUMN_MENU_X1 = 230, COLUMN_MENU_X2 = 410, COLUMN_MENU_Y = 175, COLUMN_MENU_STEP = 30;

// Draws the panel and its buttons, one for each of `texts`, top to bottom.
void draw_column_menu(std::span<const std::string_view> texts);

// Shows the button of `id` (1 for the top one) pressed and let go.
void press_column_menu_button(std::span<const std::string_view> texts, int32_t id);

}  // namespace vlm2
