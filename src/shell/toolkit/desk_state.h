// What the desk carries from room to room, which every room reads and sets
// (the room and screen to go to, the player, club and scout a screen chose
// for the next one, the outlet a click on the ground picked, the teletext's
// way back), and the common end of drawing a screen. The desk's loop itself
// is top/desk.h.
#pragma once

#include <cstdint>

namespace vlm2 {

struct DeskState {
    int32_t room = 1;         // ROOM_... of screen_codes.h
    int32_t hotspot = 0;      // the screen inside the room, 0 the room itself
    int32_t drawn_room = -1;  // the room on the screen and in the picture buffer; -1 forces a redraw
    int32_t saved_room = 1;   // where a quit was asked for
    int32_t return_room = 1;  // where the ground improvements go back to
    int32_t follow_up_hotspot = -1;
    int32_t approach_player = -1;
    int32_t selected_club = -1;
    int32_t chosen_scout = -1;
    // A nested screen (the player card, a dialog) was left through the
    // navigation bar; nav_exit_chosen() tells whether by "Exit Current Screen".
    bool left_by_nav_bar = false;
};
DeskState& desk_state();

// The outlet a click on the main screen's ground picked, for the
// merchandise screen.
struct PickedOutlet {
    int32_t outlet = -1;  // 8 x kind + slot; -1 none
    int32_t kind = -1;
};
PickedOutlet& picked_outlet();

// The desk's way back out of the teletext's results menu: its Esc goes to
// this room and hotspot. The teletext's own pages set room 6, hotspot 3 (the
// index); the changing room's start of a match sets the manager's office.
struct TeletextReturn {
    int32_t exit_room = 4;
    int32_t page_index = 0;
};
TeletextReturn& teletext_return();

// The whole target presented and faded in, input flushed, the arrow pointer.
void show_screen();
void show_room_screen();

}  // namespace vlm2
