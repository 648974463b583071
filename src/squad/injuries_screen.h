// The injuries screen of the changing room (and of Team Selection's
// "Injuries"): the physio, and each injured or unfit player of the squad with
// his injury, his expected return and now and then the physio's remark.
#pragma once

#include <cstdint>

namespace vlm2 {

struct Player;

// Hotspot 94; goes back to `follow_up_hotspot`.
void injuries_screen();

// Injured is the injury model's own test (an injury length, cleared on
// healing); unfit is a fit-to-play player whose fitness is below 30. Both
// are listed.
bool player_injured(const Player& p);
bool player_unfit(const Player& p);

// Whether the physio adds his remark on a player this week: one week in
// four by the player's personality, and only with a physio.
bool physio_remarks_on(const Player& p, bool has_physio, int32_t today);

}  // namespace vlm2
