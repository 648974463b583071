// The Building Stats screen.
#include "admin/building_stats.h"

#include <array>
#include <string>
#include <string_view>

#include "records/manager_slot.h"
#include "records/number_text.h"
#include "season/ground_prices.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/layout.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/rooms.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Draws a panel of outlet counts and prices, then polls input until the player leaves. The counts
// come from the current manager's slot and the prices from the rounded stadium prices, matched row
// by row through one table of kinds. The hotspot to go back to is kept here and must be set
// through its accessor before the screen opens.
constexpr int32_t TEXT_COLOUR = 48;
constexpr int32_t EXIT_X1 = 280, EXIT_Y1 = 332, EXIT_X2 = 360, EXIT_Y2 = 352;
constexpr int32_t BUTTON_EXIT = 1;

int32_t return_hotspot = 0;

// The rows: label and the kind whose count and price it shows (10 the car
// parks, whose count follows the nine outlet kinds').
struct Row {
    std::string_view label;
    int kind;
};
// Kinds 3 and 9 have no row, so the kind is stored with each label and can't be worked out from
// the row's position.
constexpr std::array<Row, 9> ROWS{{{"Programmes", 0},
                                   {"Stalls", 1},
                                   {"Small Shops", 2},
                                   {"Large Shops", 4},
                                   {"Burger Bars", 5},
                                   {"Cafes", 6},
                                   {"Bars", 7},
                                   {"Restaurants", 8},
                                   {"Carpark", 10}}};

constexpr std::array<LayoutRecord, 4> STATS_LAYOUT{{
    layout_record(150, 130, 490, 362, LayoutKind::Panel),
    layout_record(150, 130, 490, 160, LayoutKind::Tiles),
    layout_record(150, 160, 490, 0, LayoutKind::HRule),
    LAYOUT_END,
}};

// The table is passed as a bare pointer, so the row starting with -1 marks its end.
constexpr std::array<HotspotButton, 2> BUTTONS{{
    {EXIT_X1, EXIT_Y1, EXIT_X2, EXIT_Y2, BUTTON_EXIT, 'x'},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

void draw_stats() {
    const ManagerSlot& ms = current_slot();
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    draw_layout(STATS_LAYOUT);
    set_colour(TEXT_COLOUR);
    draw_title_text_centred("Building Stats", 320, 144 - 7);
    select_font(&newfont);
    draw_text_centred("Number", 320, 168);
    draw_text_right("Cost", 470, 168);
    for (std::size_t k = 0; k < ROWS.size(); ++k) {
        const Row& r = ROWS[k];
        // Rows are 15 pixels apart: the last, k = 8, lands at 185 + 120 = 305, clear of the Exit
        // button at 332.
        const int32_t y = 185 + 15 * static_cast<int32_t>(k);
        // Car parks need two indexes: their count sits at OUTLET_KINDS but their price at 10.
        const int count_index = r.kind == 10 ? OUTLET_KINDS : r.kind;
        draw_text(r.label, 170, y);
        draw_text_right(grouped_text(ms.buildings_per_kind[count_index]), 324, y);
        draw_text_right(money_text(rounded_stadium_prices.buildings[static_cast<std::size_t>(r.kind)]), 470, y);
    }
    draw_button(DIALOG_BUTTONS, EXIT_X1, EXIT_Y1, EXIT_X2, "Exit", 320, EXIT_Y1 + 4);
    present_screen();
    // Fades in only when the palette was left dark; otherwise the presented screen already shows.
    if (palette_state().faded_out) fade_in_palette(palette_state().working);
}

}  // namespace

int32_t& ground_screens_return_hotspot() { return return_hotspot; }

void building_stats_screen() {
    DeskState& desk = desk_state();
    // Leaving returns to the screen Stats was chosen on.
    desk.hotspot = return_hotspot;
    // Set before the loop because Esc, x and Exit return without touching the desk again.
    desk.room = ROOM_MAIN;
    draw_stats();
    for (;;) {
        const int32_t code = poll_input();
        if (icon_bar(code)) {
            // Any choice on the bar ends the screen, but only its exit sets the room and hotspot
            // here.
            if (nav_exit_chosen()) {
                desk.room = ROOM_MAIN;
                desk.hotspot = return_hotspot;
            }
            return;
        }
        if (code == KEY_ESC || code == 'x' || code == 'X') return;
        if (code != INPUT_LEFT_PRESS) continue;
        if (hit_button_table(BUTTONS.data()) == BUTTON_EXIT) {
            // Takes the same position and label as the button in draw_stats; change both together.
            press_button_centred(DIALOG_BUTTONS, EXIT_X1, EXIT_Y1, EXIT_X2, "Exit", 320, EXIT_Y1 + 4);
            return;
        }
    }
}

}  // namespace vlm2
