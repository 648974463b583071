// The screens of the desk that are not in the game yet. Each keeps the name
// of the real operation and is replaced here, in place, by the issue that
// builds it. A screen stand-in shows its room with the navigation bar
// working, and Esc goes back to the room.
#pragma once

#include <cstdint>

namespace vlm2::room_stand_in {

// Screens of the main screen.
void ground_improvements_screen(int32_t view);
void reset_room_stand_ins();

}  // namespace vlm2::room_stand_in
