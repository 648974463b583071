// How the small read-only screens of the office and the changing room (the
// fixture list, the current team, the next opponent's report) are left:
// through the navigation bar, whose "Exit Current Screen" keeps the room the
// screen stands in, or by Esc or X; and how a screen that opens a player
// card from one of its rows comes back from the card.
#pragma once

#include <cstdint>

namespace vlm2 {

// True when the polled code ends such a screen: a choice on the navigation
// bar (its "Exit Current Screen" keeps the room the screen stands in and
// goes back to the room's own screen, hotspot 0), Esc or X.
bool read_only_screen_left(int32_t code);

// After a player card opened from a screen: true when the card was left
// through the navigation bar for another screen, which ends that screen too;
// the bar's "Exit Current Screen" instead brings back `room` and `hotspot`,
// and the screen stays.
bool card_left_for_another_screen(int32_t room, int32_t hotspot);

}  // namespace vlm2
