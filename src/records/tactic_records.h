// Moves and set pieces (`TacticMove`, the layout of ".mov" and ".set" files),
// the frame of the tactics board, its pitch areas, the opposite position set,
// and the two rules every writer of tactic records applies: the set-piece
// position rules and the normalisation of a move's steps. Also the checks a
// record read from a file must pass before anything uses it.
#pragma once

#include <array>
#include <cstdint>

#include "common/packed.h"
#include "records/formation_record.h"

namespace vlm2 {

inline constexpr int MOVE_STEPS_MAX = 20;  // played steps after the set-up step
inline constexpr int MOVE_STEP_RECORDS = MOVE_STEPS_MAX + 1;
inline constexpr int PITCH_AREAS = 12;
inline constexpr int BUILT_IN_TACTICS = 20;  // file numbers 0..19 come with the game

// The tactics board: x from the own goal line (0) to the opponents' (401),
// y from the top touchline (0) to the bottom one (241).
inline constexpr int BOARD_LENGTH = 401;
inline constexpr int BOARD_WIDTH = 241;
inline constexpr int BOARD_CENTRE_X = 201;
inline constexpr int BOARD_CENTRE_Y = 121;
inline constexpr int BOARD_PENALTY_SPOT_X = 351;
// The corner flags at the opponents' end lie one unit past the board's edge.
inline constexpr BoardPosition BOARD_TOP_CORNER_FLAG{402, 0};
inline constexpr BoardPosition BOARD_BOTTOM_CORNER_FLAG{402, 242};
inline constexpr int16_t NO_BOARD_POSITION = -1;

// Position sets of a formation.
enum PositionSetNumber : int {
    SET_ATTACKING_AREA_0 = 0,   // 0..11 attacking in open play, ball in area k
    SET_DEFENDING_AREA_0 = 12,  // 12..23 defending in open play, ball in area k
    SET_TAKING_TOP_CORNER = 24,
    SET_TAKING_BOTTOM_CORNER = 25,
    SET_TAKING_GOAL_KICK = 26,
    SET_KICKING_OFF = 27,
    SET_TAKING_PENALTY = 28,
    SET_DEFENDING_TOP_CORNER = 29,
    SET_DEFENDING_BOTTOM_CORNER = 30,
    SET_DEFENDING_GOAL_KICK = 31,
    SET_DEFENDING_KICK_OFF = 32,
    SET_DEFENDING_PENALTY = 33,
};

// Actions of a player in a move step. Move by the ball holder is a dribble.
enum MoveAction : uint8_t { MOVE_WAIT = 0, MOVE_MOVE = 1, MOVE_PASS = 2, MOVE_SHOOT = 3 };

// Ball flags of a player in a move step.
enum MoveBallFlag : uint8_t { BALL_NONE = 0, BALL_HAS = 1, BALL_RECEIVES = 2 };

#pragma pack(push, 1)

struct MoveStep {
    uint8_t ball_holder;      // player entry 0..10 with the ball at the start of the step
    uint8_t position_set;     // 0..33: where the players who are not involved stand
    int16_t x[TEAM_PLAYERS];  // positions at the end of the step
    int16_t y[TEAM_PLAYERS];
    uint8_t action[TEAM_PLAYERS];     // MoveAction
    uint8_t ball_flag[TEAM_PLAYERS];  // MoveBallFlag
};

struct TacticMove {
    char name[16];
    int32_t file_number;
    char formation_name[16];            // formation being edited when it was made; not used by the match
    uint8_t step_count;                 // played steps after the set-up step, 0..20
    MoveStep steps[MOVE_STEP_RECORDS];  // step 0 is the set-up
    uint8_t involved[TEAM_PLAYERS];     // 1 when the player entry takes part
};

#pragma pack(pop)

static_assert(sizeof(MoveStep) == 68);
static_assert(sizeof(TacticMove) == 1476);
VLM2_CHECK_OFFSET(MoveStep, y, 24);
VLM2_CHECK_OFFSET(MoveStep, action, 46);
VLM2_CHECK_OFFSET(MoveStep, ball_flag, 57);
VLM2_CHECK_OFFSET(TacticMove, formation_name, 20);
VLM2_CHECK_OFFSET(TacticMove, step_count, 36);
VLM2_CHECK_OFFSET(TacticMove, steps, 37);
VLM2_CHECK_OFFSET(TacticMove, involved, 1465);

// When one team stands in set s, the other stands in OPPOSITE_POSITION_SET[s].
inline constexpr std::array<uint8_t, POSITION_SETS> OPPOSITE_POSITION_SET = [] {
    std::array<uint8_t, POSITION_SETS> t{};
    for (int k = 0; k < 12; ++k) {
        t[k] = static_cast<uint8_t>(23 - k);
        t[12 + k] = static_cast<uint8_t>(11 - k);
    }
    for (int k = 0; k < 5; ++k) {
        t[24 + k] = static_cast<uint8_t>(29 + k);
        t[29 + k] = static_cast<uint8_t>(24 + k);
    }
    return t;
}();

// The pitch area (0..11) of a board point: 4 columns along x split at 100,
// 201 and 302, 3 rows across y split at 80 and 161. A point on an edge belongs
// to the lower-numbered area, as on the match pitch.
constexpr int board_area(int x, int y) {
    const int column = x <= 100 ? 0 : x <= 201 ? 1 : x <= 302 ? 2 : 3;
    const int row = y <= 80 ? 0 : y <= 161 ? 1 : 2;
    return row * 4 + column;
}

constexpr bool in_own_penalty_area(int x, int y) { return x < 75 && y > 51 && y < 191; }
constexpr bool in_opponents_penalty_area(int x, int y) { return x > 328 && y > 51 && y < 191; }
// The centre circle: a radius of 40 along x, the y distance stretched by 4/3.
constexpr bool in_centre_circle(int x, int y) {
    const int dx = x - BOARD_CENTRE_X;
    const int dy = ((y - BOARD_CENTRE_Y < 0 ? BOARD_CENTRE_Y - y : y - BOARD_CENTRE_Y) / 3) * 4;
    return dx * dx + dy * dy < 1600;
}

// The working records of the tactics editor: what it edits, what the tactics
// files read into and write from.
extern Formation formation_buffer;
extern TacticMove move_buffer;

// Applies the set-piece position rules to the six affected sets of
// `formation` and, when `set` is one of them, to the 11 working positions.
void enforce_set_piece_positions(Formation& formation, int16_t (&x)[TEAM_PLAYERS], int16_t (&y)[TEAM_PLAYERS], int set);
// The same on the editor's formation buffer.
void enforce_set_piece_positions(int16_t (&x)[TEAM_PLAYERS], int16_t (&y)[TEAM_PLAYERS], int set);

// Recomputes ball holders, ball flags, positions and actions of every played
// step from the actions the user set. Step 0 and players who are not involved
// are never touched.
void normalise_move_steps(TacticMove& move);
// The same on the editor's move buffer.
void normalise_move_steps();

// True when a board position is usable: both -1 (no position) or within the
// board including the corner flags' one unit beyond it.
constexpr bool is_board_position(int x, int y) {
    if (x == NO_BOARD_POSITION && y == NO_BOARD_POSITION) return true;
    return x >= 0 && x <= BOARD_TOP_CORNER_FLAG.x && y >= 0 && y <= BOARD_BOTTOM_CORNER_FLAG.y;
}

// Checks of records read from files: names terminated inside their fields,
// line counts of at least 1 adding up to 10, every position on the board, at
// most 20 steps, player entries, sets, actions and flags in range.
bool is_valid_formation(const Formation& formation);
bool is_valid_tactic_move(const TacticMove& move);

}  // namespace vlm2
