// How the small read-only screens of the office and the changing room (the
// fixture list, the current team, the next opponent's report) are left:
// through the navigation bar, whose "Exit Current Screen" keeps the room the
// screen stands in, or by Esc or X; and how a screen that opens a player
// card from one of its rows comes back from the card.
#pragma once

#include <cstdint>
#include <string_view>

namespace vlm2 {

// True when the polled code ends such a screen: a choice on the navigation
// bar (its "Exit Current Screen" keeps the room the screen stands in and
// goes back to the room's own screen, hotspot 0), Esc or X.
bool read_only_screen_left(int32_t code);
// Polls until a left press (true) or until the screen ends (false): the
// script has run out or the code is one of the ways out above.
bool next_read_only_screen_press();

// After a player card opened from a screen: true when the card was left
// through the navigation bar for another screen, which ends that screen too;
// the bar's "Exit Current Screen" instead brings back `room` and `hotspot`,
// and the screen stays.
bool card_left_for_another_screen(int32_t room, int32_t hotspot);

// The press of one of these screens' buttons (Exit, the fixture list's
// Select Team): the raised style 3 in the dialog font and colour, the text
// centred on the button 4 pixels below its top.
void press_read_only_screen_button(int32_t x1, int32_t y, int32_t x2, std::string_view text);

}  // namespace vlm2
