// The rehearsed moves and set pieces of a human manager's side in the
// match: loading the manager's chosen records scaled to the match pitch,
// deciding when one starts, playing it step by step (dribble, pass, shot)
// and ending it, and the banner strip that names it. They answer the
// engine's move hooks (MatchMoveHooks); a computer club has none.
#pragma once

#include "club/training.h"
#include "match/engine/match_hooks.h"
#include "records/tactic_records.h"

namespace vlm2 {

inline constexpr int MOVE_STEP_TIME = 300;          // engine steps to reach a move's step
inline constexpr int SET_PIECE_SET_UP_TIME = 500;   // to take a set piece's restart
inline constexpr int MOVE_START_DISTANCE = 12;      // points_close radius: less than 48 units on each axis
inline constexpr int MOVE_STEP_DISTANCE = 2;        // less than 8 units
inline constexpr int HOME_FREE_KICK_DISTANCE = 12;  // a free-kick piece's spot near the ball: 48 units
inline constexpr int AWAY_FREE_KICK_DISTANCE = 8;   // 32 units for the away side

// Drops every manager's selected move and set-piece names that no longer
// name a file (an empty name counts as missing); the names after one move
// up and the last place is cleared.
void validate_selected_moves();

// Reads each human-run club's selected moves and set pieces into the
// match, scaled to the pitch; once the clock has started (a reload after a
// bench visit) they are kept as loaded at the kick-off.
void load_prepared_moves(int home_club, int away_club);

// The moves of the match: the engine's hooks in the running game.
class PreparedMoves final : public MatchMoveHooks {
public:
    int find_move_for_holder() override;
    int start_move(int move, int holder) override;
    int step_move() override;
    int find_set_piece(int kind, int position_set, int side) override;
    int start_set_piece(int piece, int kind, int side) override;
    bool is_next_move_holder(int index) override;
};
PreparedMoves& prepared_moves();

// Redraws the banner strip: the running record's name while the banner
// switch is on (kind 0 " Move", 1 " Set Piece"), else empty.
void show_attempt_banner(int kind);

}  // namespace vlm2
