// The custom data sets and the data editor are not in the game yet; these
// stand in for their screens, which "Select Your Team" opens, and do
// nothing. Each keeps the real operation's name and is replaced in place by
// the screens themselves.
#pragma once

#include <cstdint>

namespace vlm2 {

// "Player And Team Custom Data Files".
void show_custom_data_screen();
// The club editor on club index `club`.
void edit_club_data(int32_t club);

}  // namespace vlm2
