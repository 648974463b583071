// The ways out of the small read-only screens and back from a player card
// (see screen_exits.h).
#include "squad/screen_exits.h"

#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

// Decides from polled codes when a read-only screen ends, and from the desk's navigation flag
// whether a screen stays after a player card.
bool read_only_screen_left(int32_t code) {
    if (icon_bar_keeping_room(code)) return true;
    return code == KEY_ESC || code == 'x' || code == 'X';
}

bool next_read_only_screen_press() {
    for (;;) {
        const int32_t code = poll_input();
        if (read_only_screen_left(code)) return false;
        if (code == INPUT_LEFT_PRESS) return true;
    }
}

bool card_left_for_another_screen(int32_t room, int32_t hotspot) {
    DeskState& desk = desk_state();
    if (!desk.left_by_nav_bar) return false;
    // The flag is cleared once read, so a later call does not answer for the same exit again.
    desk.left_by_nav_bar = false;
    // "Exit Current Screen" closed the card alone, so the caller's place is restored below.
    if (!nav_exit_chosen()) return true;
    desk.room = room;
    desk.hotspot = hotspot;
    return false;
}

void press_read_only_screen_button(int32_t x1, int32_t y, int32_t x2, std::string_view text) {
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    press_button_centred(DIALOG_BUTTONS, x1, y, x2, text, (x1 + x2) / 2, y + 4);
}

}  // namespace vlm2
