// The ball holder's shots and passes, the offside call on a completed pass,
// and the contests for the ball: tackles, interceptions, saves, parries and
// the fouls they produce.
#pragma once

namespace vlm2 {

// The band across the pitch within which a shot close to goal gets the
// distance-based difficulty (outside it the shot is hard: 120). The
// penalty area's width.
inline constexpr int SHOOTING_BAND_TOP_Y = 84;      // 84 < y ...
inline constexpr int SHOOTING_BAND_BOTTOM_Y = 315;  // ... < 315

enum ChallengeKind : int { CHALLENGE_AT_FEET = 1, CHALLENGE_IN_FLIGHT = 2 };

// 1 when the holder shoots now.
int wants_to_shoot();
void take_shot();
void play_pass();
// 1 when the pass just played by `passer` is offside; names the fouled
// player and the offender.
int is_offside_pass(int passer);
// Non-zero when the ball changed hands (the new holder is the ball's holder).
int challenge_ball(int kind);

// The shot's difficulty d for a shot from (x, y) by `side`.
int shot_difficulty(int side, int x, int y);

}  // namespace vlm2
