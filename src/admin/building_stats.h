// The Building Stats screen of the ground: how many of each outlet kind and
// car parks the club has built and what one costs now. Opened from the
// Ground Improvements screen's "Stats" (the main screen's hotspot 127); it
// leaves back to the screen it was opened from.
#pragma once

#include <cstdint>

namespace vlm2 {

// The hotspot the ground's screens return to from Building Stats: the one
// the Ground Improvements screen was entered with.
int32_t& ground_screens_return_hotspot();

void building_stats_screen();

}  // namespace vlm2
