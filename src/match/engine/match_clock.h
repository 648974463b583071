// The match clock and the performance ratings of the match players.
#pragma once

namespace vlm2 {

// One engine step of the clock while the ball is in play: every 60 steps a
// minute; from minute 40 on, every tenth minute the players' form is
// recomputed.
void advance_match_clock();
// Adds the change to the engine index's rating, kept within 1-100.
void adjust_rating(int index, int change);
// The minute the current period ends at, with its added minutes.
int period_end_minute();

}  // namespace vlm2
