// The Config / Status screen, opened from the strip above the navigation
// bar: the managers of the game, and the music and effects switches.
#pragma once

namespace vlm2 {

// The handler of the Config / Status hotspot in rooms 1 to 6.
void config_status_screen();

}  // namespace vlm2
