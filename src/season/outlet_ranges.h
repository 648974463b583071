// What each outlet kind sells at the start of a game.
#pragma once

#include <array>

#include "records/manager_slot.h"

namespace vlm2 {

// Programme stand, stall, small shop, medium shop, large shop, burger bar,
// cafe, bar, restaurant.
extern const std::array<OutletRange, OUTLET_KINDS> NEW_GAME_OUTLET_RANGES;

}  // namespace vlm2
