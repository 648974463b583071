// The club's main screen (room 1): its set-up, which draws the club's
// picture with the ground view, and its handler, which leads through the
// ground's hot areas to the other rooms, the ground and merchandise screens,
// asks "Are You Sure" on Esc, and on the season's last day carries the
// "Next Season" button that changes the season.
#pragma once

#include <cstdint>

#include "shell/toolkit/desk_state.h"

namespace vlm2 {

// Room 1's set-up, run by the desk every pass in room 1 (but for the
// building statistics).
void main_screen_setup();
// Room 1, hotspot 0.
void main_screen();

// The screens that draw over the main screen's ground (the ground
// improvements and their views).
bool is_ground_improvement_hotspot(int32_t hotspot);

// What the area id under the pointer (buffer B, the ground view's hit layer)
// means: its title index (-1 none), where a click leads and its sound.
struct MainScreenArea {
    int32_t title;
    int32_t room;     // -1: stays in room 1
    int32_t hotspot;  // -1: none (with room -1, the click does nothing more)
    int32_t effect;   // -1 none
};
// Ids 1..24; anything else gives {-1, -1, -1, -1}.
MainScreenArea main_screen_area(int32_t id);

// The outlet kind (0 programme stand, 1 stall, 2 small shop, 3 medium shop,
// 4 large shop, 5 burger bar, 6 cafe, 7 bar, 8 restaurant) of an outlet area
// 11..19; -1 for the others.
int32_t outlet_kind_of_area(int32_t id);

// The "Next Season" button is up: the season's last day and the last
// manager's turn.
bool next_season_due();

// Back to a fresh run's state (the world reset).
void reset_main_screen();

}  // namespace vlm2
