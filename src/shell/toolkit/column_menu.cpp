// The desk's column menus (see column_menu.h).
#include "shell/toolkit/column_menu.h"

#include "shell/dos/fonts.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// The buttons' text stands centred on the screen, four rows below the button's top.
constexpr int32_t TEXT_X = 320, TEXT_DROP = 4;

int32_t button_y(std::size_t k) { return COLUMN_MENU_Y + COLUMN_MENU_STEP * static_cast<int32_t>(k); }

}  // namespace

void draw_column_menu(std::span<const std::string_view> texts) {
    set_draw_target(0);
    select_font(&newfont);
    // The panel reaches a step below the last button's top.
    draw_panel(220, 165, 420, button_y(texts.size()));
    set_colour(DIALOG_TEXT_COLOUR);
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const int32_t y = button_y(k);
        draw_button(PLAIN_BUTTONS, COLUMN_MENU_X1, y, COLUMN_MENU_X2, texts[k], TEXT_X, y + TEXT_DROP);
    }
}

void press_column_menu_button(std::span<const std::string_view> texts, int32_t id) {
    const auto k = static_cast<std::size_t>(id - 1);
    const int32_t y = button_y(k);
    set_colour(DIALOG_TEXT_COLOUR);
    press_button_centred(PLAIN_BUTTONS, COLUMN_MENU_X1, y, COLUMN_MENU_X2, texts[k], TEXT_X, y + TEXT_DROP);
}

}  // namespace vlm2
