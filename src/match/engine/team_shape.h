// Team shape and the players' own decisions: the position set chosen from
// the ball's area and which side has it, turned into targets for a side's
// eleven (mirrored for the side attacking x = 0, shifted by the team style
// and each player's individual instruction), and each step's decisions of
// when to walk there, chase the ball, mark a man, close down the holder or
// drop back.
#pragma once

namespace vlm2 {

enum TeamStyle : int { STYLE_NORMAL = 0, STYLE_DEFENSIVE = 1, STYLE_ATTACKING = 2 };

// Per engine step: the area key (area + 12 x side on the ball), or -1 when
// the ball is off the pitch.
int update_team_shape();
// Gives the side's eleven their targets from position set `set` (0..33).
void set_formation_targets(int side, int set);
// The players' decisions of this engine step.
void plan_player_moves();
// Everybody back into formation mode; a running move ends.
void reset_player_modes();
// The team style of a side's club (out-of-range bytes read as normal).
int team_style_of(int side);

}  // namespace vlm2
