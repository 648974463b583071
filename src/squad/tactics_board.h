// The tactics editor's state and its rules, apart from any drawing: the
// working positions of the position set on show, the situations and tabs,
// picking up and dropping players under the set-piece rules, the line
// dividers, copy and paste, undo, the trails; starting a move or a set
// piece, choosing the men involved, the step actions, adding, stepping and
// deleting steps. It edits `formation_buffer` and `move_buffer`; the screen
// (tactics_editor.h) turns clicks into these calls and shows what they
// refuse.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "records/tactic_records.h"

namespace vlm2 {

// The four tabs.
inline constexpr int EDITOR_ATTACK = 0, EDITOR_DEFEND = 1, EDITOR_MOVE = 2, EDITOR_SET_PIECE = 3;

// Situations: 0..11 an open-play area, then the attacking set pieces and the
// defending ones in the same order.
inline constexpr int SITUATION_TOP_CORNER = 12, SITUATION_BOTTOM_CORNER = 13, SITUATION_GOAL_KICK = 14,
                     SITUATION_KICK_OFF = 15, SITUATION_PENALTY = 16;
inline constexpr int SITUATION_DEFENDING = 5;  // a defending set piece is its attacking one + 5
inline constexpr int SITUATIONS = 22;

// What a click on the board or a player means while a move or set piece is
// being built.
enum StepEntry : int {
    ENTRY_IDLE = 0,
    ENTRY_FIRST_MAN = 1,
    ENTRY_MEN_INVOLVED = 2,
    ENTRY_STEPS = 3,
    ENTRY_DRIBBLE_TO = 5,
    ENTRY_WHICH_PLAYER = 6,
    ENTRY_MOVE_TO = 7,
    ENTRY_WAIT = 8,
    ENTRY_PASS_TO = 9,
    ENTRY_FREE_KICK_SPOT = 20,
};

inline constexpr int TRAIL_SETS = 20;
inline constexpr int PICK_REACH = 6;  // a marker is picked up within this many units
// The ball beside the kick-off spot, and the free-kick taker beside the ball.
inline constexpr BoardPosition KICK_OFF_BALL_PLACE{193, 119};
inline constexpr int FREE_KICK_BEHIND_X = 8, FREE_KICK_ABOVE_Y = 2;

struct Trail {
    std::array<PositionSet, TRAIL_SETS> sets{};
    std::array<BoardPosition, TRAIL_SETS> ball{};
    int count = 0;
    std::array<bool, TEAM_PLAYERS> player_on{};
    bool ball_on = true;
};

struct TacticsEditor {
    int16_t x[TEAM_PLAYERS]{}, y[TEAM_PLAYERS]{};  // the working positions of the set on show
    int16_t copy_x[TEAM_PLAYERS]{}, copy_y[TEAM_PLAYERS]{};
    bool copied = false;
    int mode = EDITOR_ATTACK;
    int situation = SITUATION_KICK_OFF;
    BoardPosition ball{NO_BOARD_POSITION, NO_BOARD_POSITION};
    // The player following the pointer (-1 none), and the last one picked up
    // in the set on show with where he was then (for "Undo").
    int picked = -1;
    int last_picked = -1;
    BoardPosition last_picked_from{};
    // Moves and set pieces.
    int step = 0;
    int entry = ENTRY_IDLE;
    int acting = -1;                 // the player an action's second click is for
    int placing = -1;                // a set piece's new man waiting to be placed
    int first_mode = EDITOR_ATTACK;  // the formation tab a move was started from
    BoardPosition free_kick_spot{NO_BOARD_POSITION, NO_BOARD_POSITION};
    TacticMove undo{};
    TacticMove step_snapshot{};
    bool formation_changed = false, move_changed = false;
    bool formation_named = false, move_named = false, set_piece_named = false;
    bool names = true, trails = false, show_opposition = false, opposition_loaded = false;
    Trail trail{};
};

// The built-in formation every club falls back on.
inline constexpr std::string_view DEFAULT_FORMATION_NAME = "4 4 2";

// The opening: everything cleared, the named formation (else "4 4 2") read
// into the formation buffer with its counts, kick-off on show.
void open_tactics_editor(TacticsEditor& e, std::string_view club_formation);

// The position set of a situation in a formation tab.
int set_of_situation(int mode, int situation);
// The position set on show: the formation tab's, else the current step's.
int shown_set(const TacticsEditor& e);
// The situation whose set this is (sets 12..23 give their area).
int situation_of_set(int set);

// Writes the working positions back into the formation buffer.
void store_working_positions(TacticsEditor& e);
// Shows another situation (in another formation tab when `mode` is one):
// the working positions stored first (and, with Trails on, the old set added
// to the trail), then the new set's loaded.
void choose_situation(TacticsEditor& e, int situation, int mode = -1);
// Back to a formation tab after a move or set piece could not start.
void back_to_formation_tab(TacticsEditor& e);
// A right click on the board (or the ball dropped): its area and the ball there.
void choose_area_at(TacticsEditor& e, int x, int y);
// Between the two formation tabs: the area kept, a set piece flipped.
void switch_formation_tab(TacticsEditor& e, int mode);

// Where a player's marker stands: the working position in a formation tab;
// in a move or set piece the current step's position when he takes part,
// else his place in the step's position set. (-1, -1) is not drawn.
BoardPosition displayed_position(const TacticsEditor& e, int player);
// The player whose marker is within reach of the board point, or -1.
int player_near(const TacticsEditor& e, int x, int y);
bool ball_near(const TacticsEditor& e, int x, int y);
// Picks the player up (his place remembered for "Undo").
void pick_up(TacticsEditor& e, int player);
// Whether the set on show lets the player stand there.
bool drop_allowed(int set, int player, int x, int y);
// Drops the picked-up player; false (he stays picked up) when refused.
bool drop_picked(TacticsEditor& e, int x, int y);

// The two dividers of the line bar: divider 0 after the defenders, 1 after
// the midfielders, as the row boundary (1..10) below their last player.
int divider_row(const TacticsEditor& e, int divider);
// Moves a divider to a row boundary as far as the lines allow.
void move_divider(TacticsEditor& e, int divider, int row);
// The line of a player entry: 0 goalkeeper, 1 defenders, 2 midfielders, 3 attackers.
int line_of(int player);

void copy_positions(TacticsEditor& e);
void paste_positions(TacticsEditor& e);
void paste_to_all_sets(TacticsEditor& e);
// "Undo" and "Undo All" in a formation tab.
void undo_last_pick(TacticsEditor& e);
void undo_all_positions(TacticsEditor& e);

// Trails.
void set_trails(TacticsEditor& e, bool on);
void toggle_player_trail(TacticsEditor& e, int player);

// Starts a new move in the situation on show: the refusal's text, or empty
// with the first man chosen or asked for.
std::string_view start_move(TacticsEditor& e);
// Starts a new set piece: the corner taker or the free-kick spot asked for.
void start_set_piece(TacticsEditor& e);
void set_free_kick_spot(TacticsEditor& e, int x, int y);
// The first man, taker or men involved clicked; false when the click does not count.
bool choose_first_man(TacticsEditor& e, int player);
// Toggles a player's part in the move; false when he may not be taken out.
bool toggle_involved(TacticsEditor& e, int player);
// A set piece's new man dropped at his set-up place.
void place_new_man(TacticsEditor& e, int x, int y);
// Ends the choice of men: the message when fewer than two take part (the
// editor is back in "Attack Posn"), else empty and step 1 current.
std::string_view end_men_involved(TacticsEditor& e);
int involved_count();

// Whether the current step's ball holder stands at a dead ball (step 1 of a
// set piece or of a move from a goal kick or kick-off).
bool dead_ball_step(const TacticsEditor& e);
// The actions; each returns false when refused as it stands.
bool begin_move_action(TacticsEditor& e);
bool begin_dribble(TacticsEditor& e);
bool begin_wait(TacticsEditor& e);
bool begin_pass(TacticsEditor& e);
// The player clicked for the pending action.
bool action_player(TacticsEditor& e, int player);
// The board point clicked for a pending Move or Dribble.
bool action_destination(TacticsEditor& e, int x, int y);
// Shoot: refused at a dead ball's corner or set-piece start; when a later
// step exists, `cut_later` must be true (the user agreed) or nothing is done.
bool shoot_allowed(const TacticsEditor& e);
bool shoot_needs_cut(const TacticsEditor& e);
bool shoot(TacticsEditor& e, bool cut_later);
// A right click abandons a pending prompt.
void abandon_prompt(TacticsEditor& e);

// The holder of a step's ball after its pass (the receiver, else the holder).
int holder_after(const MoveStep& step);
bool someone_shoots(const MoveStep& step);
// The forward arrow: appends a step on the last one (not past 20 or after a
// shot), else goes one on; in the choice of men it ends the choice (the
// message as end_men_involved gives it).
std::string_view step_forward(TacticsEditor& e);
void step_back(TacticsEditor& e);
// Cuts the move before the current step (from step 1: one step equal to the set-up).
void delete_steps(TacticsEditor& e);
void undo_step(TacticsEditor& e);
void undo_step_all(TacticsEditor& e);

// After a file was read into a buffer: the editor shows it.
void show_loaded_formation(TacticsEditor& e);
void show_loaded_move(TacticsEditor& e, int mode);
// Back to a formation tab from a move or set piece, on the kick-off situation.
void leave_move_mode(TacticsEditor& e, int mode);

// The title of a position set (the caption under the board).
std::string_view set_title(int set);
// The kind of a situation for the information box.
std::string_view situation_kind(int situation);

}  // namespace vlm2
