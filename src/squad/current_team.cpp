// The current team of the manager's office: the first fourteen squad slots
// in the colours of their lines, each opening the player card.
#include <algorithm>
#include <span>

#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "squad/office.h"
#include "squad/office_lists.h"
#include "squad/player_card.h"
#include "squad/screen_exits.h"

namespace vlm2 {

namespace {

// Shows the front of the manager's squad as a list and turns a click on a row back into its squad
// slot. Drawing and clicking share `listed_count` and the same row height, so a row and its slot
// must stay in step. After a card closes, the office is rebuilt and the list drawn again, unless
// the card was left for another screen.
constexpr int32_t LISTED_SLOTS = 14;

// The smallest of three limits, so neither drawing nor a click reads past the squad array or the
// last row.
int32_t listed_count(const Club& club) { return std::min<int32_t>({club.squad_size, SQUAD_MAX, LISTED_SLOTS}); }

void draw_list(const Club& club) {
    set_draw_target(0);
    copy_target_to_buffer_b();
    draw_panel(200, 102, 440, 377);
    draw_hrule(202, 127, 438);
    draw_hrule(202, 344, 438);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("Current Team", 320, 109);
    select_font(&newfont);
    draw_button(DIALOG_BUTTONS, 340, 352, 420, "Exit", 380, 356);
    const Formation& f = current_slot().formation;
    const std::span<Player> table = players();
    for (int32_t i = 0; i < listed_count(club); ++i) {
        const int32_t index = club.squad[static_cast<std::size_t>(i)];
        // A slot without a valid player leaves its row blank instead of moving later rows up,
        // which would break the match between row and slot.
        if (index < 0 || static_cast<std::size_t>(index) >= table.size()) continue;
        const Player& p = table[static_cast<std::size_t>(index)];
        const int32_t y = 132 + 15 * i;
        set_colour(current_team_colour(i, f.defenders, f.midfielders));
        draw_text_right(std::to_string(i + 1), 227, y);
        draw_text(std::string(text_of(p.surname)) + ", " + std::string(text_of(p.first_name)), 230, y);
    }
    show_screen();
}

}  // namespace

int32_t current_team_colour(int32_t slot, int32_t defenders, int32_t midfielders) {
    // The lines together are held to ten, so slots after 10 keep the last colour. With 4 defenders
    // and 4 midfielders, slots 1 to 4 give 48, 5 to 8 give 16, 9 and 10 give 54.
    defenders = std::clamp<int32_t>(defenders, 0, 10);
    midfielders = std::clamp<int32_t>(midfielders, 0, 10 - defenders);
    if (slot == 0) return 36;
    if (slot <= defenders) return 48;
    if (slot <= defenders + midfielders) return 16;
    if (slot <= 10) return 54;
    return 5;
}

void current_team_screen() {
    DeskState& desk = desk_state();
    desk.hotspot = 0;
    const Club& club = clubs[static_cast<std::size_t>(std::clamp<int32_t>(current_slot().club, 0, ALL_CLUBS - 1))];
    const int32_t own_room = desk.room;
    draw_list(club);
    while (next_read_only_screen_press()) {
        const PointerState& p = pointer_state();
        if (point_in_rect(p.x, p.y, 340, 352, 420, 372)) {
            press_read_only_screen_button(340, 352, 420, "Exit");
            return;
        }
        if (!point_in_rect(p.x, p.y, 200, 131, 440, 338)) continue;
        // Rows are 15 pixels high from 131: y 176 gives slot 3, and the lowest y, 338, gives 13.
        const int32_t slot = (p.y - 131) / 15;
        if (slot >= listed_count(club)) continue;
        player_card(slot, CARD_MODE_OWN, CARD_CONTEXT_PLAIN);
        // How the card was left is read before the office is drawn again (for
        // the list or the screen the bar chose): drawing the top bar forgets
        // the bar's last icon.
        const bool left_screen = card_left_for_another_screen(own_room, 0);
        office_setup();
        if (left_screen) return;
        draw_list(club);
    }
}

}  // namespace vlm2
