// A club's season at a glance: its opponent on every day 0..314, as the
// club calendar of a manager's slot and the fixture screens show it.
#pragma once

#include <cstdint>
#include <span>

#include "records/manager_slot.h"

namespace vlm2 {

// Fills `out` with the club's opponent on each day: the opponent's club index
// when the club plays at home, its bitwise complement when away, NO_OPPONENT
// when it has no match. League matches are listed for the whole season; cup,
// play-off and European ties only as far as they have been drawn, and no
// further than the first such day on or after today.
void build_club_calendar(int club, std::span<int16_t, SEASON_DAYS> out);

}  // namespace vlm2
