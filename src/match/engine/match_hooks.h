// What the match engine asks of the parts that come later: the prepared
// moves and set pieces of a human manager's side, and the screen's goal
// banner, move banner, sounds and clock box. Each is a small interface behind
// a seam whose default answers "none" and draws nothing, so the engine plays
// a whole match headless; the match screen and the moves install their own.
#pragma once

#include <array>

#include "common/seam.h"

namespace vlm2 {

// Prepared moves and set pieces. The defaults never start one.
class MatchMoveHooks {
public:
    virtual ~MatchMoveHooks() = default;
    // The move (1 to 5) of the holder's side that may start now; 0 none.
    virtual int find_move_for_holder() { return 0; }
    // 1 when the move (0-4) started for the holder.
    virtual int start_move(int move, int holder) {
        (void)move;
        (void)holder;
        return 0;
    }
    // One step of the running move: 255 nothing for the engine, 2 passed, 3 shoot now.
    virtual int step_move() { return 255; }
    // kind 0 a corner (set 24 or 25), 1 a free kick: 1-5 or 0.
    virtual int find_set_piece(int kind, int position_set) {
        (void)kind;
        (void)position_set;
        return 0;
    }
    virtual int start_set_piece(int piece, int kind) {
        (void)piece;
        (void)kind;
        return 0;
    }
    // True when the running move's next ball holder is this engine index.
    virtual bool is_next_move_holder(int index) {
        (void)index;
        return false;
    }
};

// What the match screen shows and sounds. The defaults do nothing.
class MatchPresentation {
public:
    virtual ~MatchPresentation() = default;
    virtual void show_goal_banner(int shooter) { (void)shooter; }
    virtual void clear_move_banner() {}
    virtual void play_effect(int effect) { (void)effect; }
    virtual void redraw_clock() {}
    virtual void redraw_score() {}
    // The "Penalty Shootout" screen: the slot (0-10) of the side's next
    // taker among those not marked, or -1 for the computer's order.
    virtual int choose_penalty_taker(int side, const std::array<bool, 11>& marked) {
        (void)side;
        (void)marked;
        return -1;
    }
};

// Sound effects of the match.
inline constexpr int EFFECT_HARD_BALL = 0;
inline constexpr int EFFECT_NORMAL_BALL = 1;
inline constexpr int EFFECT_CROWD_START = 10;
inline constexpr int EFFECT_OOH = 12;
inline constexpr int EFFECT_ROAR = 13;
inline constexpr int EFFECT_PERIOD_WHISTLE = 26;
inline constexpr int EFFECT_KICK_OFF_WHISTLE = 27;
inline constexpr int EFFECT_FOUL_WHISTLE = 28;

// The hooks in use. The defaults start no move and show nothing; the moves
// and the match screen install their own.
extern Seam<MatchMoveHooks> match_move_hooks_seam;
extern Seam<MatchPresentation> match_presentation_seam;
inline MatchMoveHooks& match_move_hooks() { return match_move_hooks_seam.get(); }
inline MatchPresentation& match_presentation() { return match_presentation_seam.get(); }

}  // namespace vlm2
