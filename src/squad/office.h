// The manager's office, room 4 of the desk: the office picture with the
// club's scarf in its colours, the waiting messages shown where they wait
// (notes on the board, the newspaper on the desk, a fax in the machine), and
// the room loop that turns a click on the fax machine, the phone, the
// teletext, the filing cabinet's four drawers, the notice board, the fixture
// and team lists or the newspaper into the screen behind it.
#pragma once

#include <array>
#include <cstdint>

#include "shell/toolkit/rooms.h"

namespace vlm2 {

// Eight club colours, four shades each from light to dark, as red, green,
// blue in per cent.
struct KitShade {
    uint8_t red, green, blue;
};
extern const std::array<std::array<KitShade, 4>, 8> OFFICE_KIT_COLOURS;
// The palette entries the club's first and second colour take.
inline constexpr int OFFICE_FIRST_COLOUR_ENTRY = 243;
inline constexpr int OFFICE_SECOND_COLOUR_ENTRY = 247;

// The office's hot areas by id - 1 (the hover titles, sounds and animations;
// the newspaper's title is set while news waits).
extern std::array<RoomHotspot, 13> OFFICE_HOTSPOTS;

// Writes the club's two colours, four shades each, into the working palette
// from `first_entry` and `second_entry` (each per cent x 63 / 100).
void tint_club_colours(int32_t club, int first_entry, int second_entry);
// The office's entries 243..250 so tinted, and the shade table rebuilt.
void tint_office_palette(int32_t club);

// The room set-up: the office's files when it is not on the screen already,
// then the picture, the top bar, the title strip and the waiting messages.
void office_setup();
// The room loop: returns to the desk after setting the room and hotspot.
void office_loop();

}  // namespace vlm2
