// Small helpers every part of the match engine shares: sides of an engine
// index, attacking directions and goal lines, line counts of the sides'
// formations and the skills of a match player.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "match/engine/match_state.h"
#include "records/club_records.h"

namespace vlm2 {

constexpr int side_of(int index) { return index < TEAM_PLAYERS ? 0 : 1; }
constexpr int first_index(int side) { return side * TEAM_PLAYERS; }
constexpr int slot_of(int index) { return index % TEAM_PLAYERS; }
constexpr bool is_goalkeeper_index(int index) { return index == 0 || index == TEAM_PLAYERS; }
constexpr int sign_of(int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

inline bool attacks_right(int side) { return match_state.direction[side] == ATTACKS_RIGHT; }
// +1 when "forward" for the side is towards larger x, else -1.
inline int forward_sign(int side) { return attacks_right(side) ? 1 : -1; }
inline int attacked_goal_x(int side) { return attacks_right(side) ? PITCH_LENGTH : 0; }
inline int own_goal_x(int side) { return attacks_right(side) ? 0 : PITCH_LENGTH; }
inline int distance_to_goal(int side, int x) { return std::abs(attacked_goal_x(side) - x); }

// The side's defenders and midfielders as its match formation counts them.
inline int defenders_of(int side) { return match_state.formations[side].defenders; }
inline int midfielders_of(int side) { return match_state.formations[side].midfielders; }

inline const Player& player_of(int index) { return *match_players[index].record; }
inline int skill_of(int index, int skill) { return player_of(index).skill(skill); }
inline const Club& club_of_side(int side) { return clubs[side == 0 ? match_state.home_club : match_state.away_club]; }

inline int squared_distance(int x1, int y1, int x2, int y2) {
    const int dx = x1 - x2, dy = y1 - y2;
    return dx * dx + dy * dy;
}

}  // namespace vlm2
