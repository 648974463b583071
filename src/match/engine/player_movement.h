// Movement on the model pitch: targets and straight lines in whole units,
// the players' steps and action animations, the onside rule, the ball's
// flight with its height profiles and the tests against the touchlines and
// end lines, the officials, and the searches with which the engine picks
// players (nearest, random among the nearest, pass receivers by kind).
#pragma once

#include <array>
#include <cstdint>

#include "match/engine/match_state.h"

namespace vlm2 {

// Row s is a speed level, column the sub-step phase: 1 lets the object move
// one unit in that sub-step.
extern const std::array<std::array<uint8_t, 10>, 11> STEP_PATTERN;

struct BallHeightProfiles {
    std::array<uint8_t, 30> lofted;
    std::array<uint8_t, 50> high_rising;
    std::array<uint8_t, 60> high_falling;  // from the landing point back
    std::array<uint8_t, 42> thrown;
};
extern const BallHeightProfiles BALL_HEIGHT_PROFILES;

struct PitchOffset {
    int dx, dy;
};
// The point in front of an object facing direction d (its facing field d x 7).
extern const std::array<PitchOffset, 8> FACING_OFFSETS;
inline PitchOffset facing_offset(const MatchPlayer& p) { return FACING_OFFSETS[(p.facing / 7) % 8]; }

// Kinds of `choose_home_player` / `choose_away_player`.
enum ChooseKind : int {
    CHOOSE_RANDOM_NEAR = 1,
    CHOOSE_NOT_BEHIND = 2,
    CHOOSE_NOT_FAR_AHEAD = 3,
    CHOOSE_FARTHEST_AHEAD = 4,
    CHOOSE_IN_BOX = 5,
    CHOOSE_ON_WING = 6,
    CHOOSE_OUTFIELD_NEAR = 7,
};

// Referee placements of `send_referee_to`.
enum RefereeSituation : int {
    REFEREE_OPEN_PLAY = 0,
    REFEREE_KICK_OFF_OR_CORNER = 1,
    REFEREE_THROW_IN = 2,
    REFEREE_PENALTY = 3,
    REFEREE_FREE_KICK_RIGHT = 4,
    REFEREE_FREE_KICK_LEFT = 5,
    REFEREE_AT_POINT = 6,
};

// A new line to (x, y): does nothing for a player who has been sent off.
void set_move_target(int x, int y, MatchPlayer& object);
// The same for an official; sideways running while the linesmen's facing flag is off.
void set_linesman_target(int x, int y, MatchPlayer& official);
void face_point(int index, int x, int y);
void face_official(MatchPlayer& official, int x, int y);
// The facing field (direction x 7) of an object at (x, y) looking at (tx, ty);
// `current` when it stands on the point.
int facing_towards(int x, int y, int tx, int ty, int current);

// 1 when the points are less than 4r apart on both axes.
int points_close(int x1, int y1, int x2, int y2, int r);
int nearest_home_player(int x, int y);
int nearest_away_player(int x, int y);
int pick_near_ball_player(int x, int y, int n);
int choose_home_player(int x, int y, int count, int kind);
int choose_away_player(int x, int y, int count, int kind);
int choose_side_player(int side, int x, int y, int count, int kind);
int left_offside_line();
int right_offside_line();

// One unit step along the object's line; false when the line is used up.
bool take_unit_step(MatchPlayer& object);
bool on_target(const MatchPlayer& object);
bool line_used_up(const MatchPlayer& object);

void step_players();
void move_ball();
void move_officials();
void send_referee_to(int x, int y, int situation);
// The referee's signal (throw-in, corner, goal kick, foul): movement goes on while he signals.
void signal_referee();
// The facing values of a linesman turned along his line, his flag pointing
// towards smaller or larger x (the signalling frames drawn for them).
inline constexpr int LINESMAN_TURNED_TO_SMALLER_X = 2;
inline constexpr int LINESMAN_TURNED_TO_LARGER_X = 3;
// The linesman of a touchline (0 top, 1 bottom) signals a throw-in, his
// flag pointing the way the throwing side attacks (once the linesmen run
// along their lines; before that he faces the ball).
void signal_linesman(int which, int throwing_side);
// Puts the officials at their rest place with random animation frames.
void place_officials_off_pitch();

}  // namespace vlm2
