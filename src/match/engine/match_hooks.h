// What the match engine and the match-day driver ask of the parts around
// them: the prepared moves and set pieces of a human manager's side, and the
// match screen (the view). Each is a small interface behind a seam whose
// default answers "none" and draws nothing, so a match plays whole headless;
// the moves and the match screen install their own.
#pragma once

#include <string_view>

#include "common/seam.h"

namespace vlm2 {

// Prepared moves and set pieces. The base never starts one; the seam's
// default is the match's own (match_moves.h), which starts only the records
// a human manager selected.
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
    // The set piece (1-5) `side` may take now, 0 none: kind 0 a corner
    // (position set 24 or 25), 1 a free kick (position set -1).
    virtual int find_set_piece(int kind, int position_set, int side) {
        (void)kind;
        (void)position_set;
        (void)side;
        return 0;
    }
    // 1 when the set piece (0-4) of `side` started; its taker is then
    // match_state.set_piece_taker.
    virtual int start_set_piece(int piece, int kind, int side) {
        (void)piece;
        (void)kind;
        (void)side;
        return 0;
    }
    // True when the running move's next ball holder is this engine index.
    virtual bool is_next_move_holder(int index) {
        (void)index;
        return false;
    }
};

// A command the match screen's controls give the driver (match_click).
enum class MatchControl {
    None,       // nothing for the driver (the view handled the click itself, or it hit nothing)
    SpeedDown,  // the speed panel's down arrow
    SpeedUp,    // the speed panel's up arrow
    Pause,      // "Pause" / "Start"
    Replay,     // "Replay"
    Subs,       // "Subs"
    Setup,      // the pre-kick-off panel's "Setup"
    KickOff,    // "Kick Off"
    Instant,    // "Instant"
    Cancel,     // "Cancel" (only when it is not greyed)
};

// The small framed icons of the "Final Result" box.
inline constexpr int RESULT_ICON_GOAL = 0;
inline constexpr int RESULT_ICON_INJURY = 1;
inline constexpr int RESULT_ICON_CARD = 2;

// Modes of setup_match_screen and draw_match_controls.
inline constexpr int SCREEN_FULL_SET_UP = 0;
inline constexpr int SCREEN_AFTER_REPLAY = 1;  // or after any screen that covered the pitch
inline constexpr int SCREEN_AFTER_TEAM_TALK = 2;
inline constexpr int CONTROLS_PLAYING = 0;  // "Pause"
inline constexpr int CONTROLS_PAUSED = 1;   // "Start"
inline constexpr int CONTROLS_BEFORE_KICK_OFF = 2;

// What the match screen shows and sounds: the engine calls the goal banner,
// the move banner, the effects, the clock and the score; the match-day
// driver calls the rest, once per match, per frame or per engine step as
// each says. Everything the view shows it reads from match_state and the
// moving objects. The defaults draw nothing and play nothing, so a match
// runs whole headless.
class MatchPresentation {
public:
    virtual ~MatchPresentation() = default;
    // The goal banner for the goal just scored (in the shoot-out too); the
    // view sets match_state.replay_requested when the user asks for the
    // replay from it.
    virtual void show_goal_banner(int shooter) { (void)shooter; }
    // The move banner strip restored without text.
    virtual void clear_move_banner() {}
    virtual void play_effect(int effect) { (void)effect; }
    virtual void redraw_clock() {}
    virtual void redraw_score() {}

    // The match screen: SCREEN_FULL_SET_UP at the start of a match (fade,
    // music, the pitch picture by match_state.pitch_condition, the sprites,
    // the kits, the layout, the team names, the venue line, the control
    // buttons); SCREEN_AFTER_REPLAY after a replay or a screen that covered
    // the pitch; SCREEN_AFTER_TEAM_TALK after the team talk.
    virtual void setup_match_screen(int mode) { (void)mode; }
    // One frame of the view, once per frame after its engine steps: a
    // pending close-up (match_state.pending_closeup), the moving objects
    // erased and drawn again, the changed rectangles presented, the
    // ball-holder line and the information panel (the pre-kick-off panel
    // while match_state.awaiting_kick_off is set).
    virtual void present_frame() {}
    // Once per engine step whose movement ran: the picture into the replay ring.
    virtual void record_replay_frame() {}
    // Empties the replay ring: at the start of a match and after a bench visit.
    virtual void clear_replay() {}
    // The replay screen, on "R" or a request from the goal banner; returns
    // when the user leaves it (at once while the ring is not yet full).
    virtual void run_replay() {}
    // The control row: CONTROLS_BEFORE_KICK_OFF, CONTROLS_PLAYING ("Pause")
    // or CONTROLS_PAUSED ("Start").
    virtual void draw_match_controls(int mode) { (void)mode; }
    // The speed panel, after match_state.steps_per_frame changed.
    virtual void draw_speed_panel() {}
    // "Subs", highlighted while match_state.substitution_requested is set.
    virtual void draw_subs_button() {}
    // A left click at (x, y) on the match screen. The view handles what is
    // its own (selecting a player, the instruction buttons and the man to
    // mark, the scorer arrows, the name display button, the pre-kick-off
    // "None" / "Team Talk" choice) and returns MatchControl::None; a click
    // on a control returns its command for the driver.
    virtual MatchControl match_click(int x, int y) {
        (void)x;
        (void)y;
        return MatchControl::None;
    }
    // The banner strip of a prepared move or set piece with its text
    // ("Attempting <name> Move"); an empty text restores the strip.
    virtual void show_move_banner(std::string_view text) { (void)text; }
    // A framed icon (RESULT_ICON_*) of the "Final Result" box at x 314, row y.
    virtual void draw_result_icon(int icon, int y) {
        (void)icon;
        (void)y;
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
