// Form and injuries in the match: each player's match form (10-110) and the
// walking speed that follows from it, and the injury test after a foul.
#pragma once

namespace vlm2 {

void update_player_match_form();
// Engine indices; tackler -1 injures the selected player (the hidden key),
// with a random tackler recorded. 1 when the victim was hurt.
int injure_player(int tackler, int victim);

// The threshold and extra range of the injury test by pitch condition.
struct InjuryOdds {
    int threshold, extra;
};
InjuryOdds injury_odds(int pitch_condition);

}  // namespace vlm2
