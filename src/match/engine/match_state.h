// The one match being shown or calculated: the moving objects (22 players,
// the ball, the referee and two linesmen), the match globals, the engine
// states and the small enumerations the engine and the viewer share, and the
// geometry of the 640 x 400 model pitch. Nothing here is saved: it is rebuilt
// at the start of every match.
#pragma once

#include <array>
#include <cstdint>

#include "records/formation_record.h"
#include "records/tactic_records.h"

namespace vlm2 {

struct Player;
struct ManagerSlot;
struct Club;

// Units and geometry of the model pitch (whole units, no fractions).
inline constexpr int PITCH_LENGTH = 640;
inline constexpr int PITCH_WIDTH = 400;
inline constexpr int GOAL_TOP_Y = 170;  // a ball over an end line with 170 <= y <= 231 is a goal
inline constexpr int GOAL_BOTTOM_Y = 231;
inline constexpr int SHOT_MOUTH_TOP_Y = 169;  // shots aim at 169..230
inline constexpr int SHOT_MOUTH_BOTTOM_Y = 230;
inline constexpr int PENALTY_AREA_LEFT_X = 117;   // x < 117 ...
inline constexpr int PENALTY_AREA_RIGHT_X = 521;  // ... or x > 521, with 84 < y < 315
inline constexpr int PENALTY_AREA_TOP_Y = 84;
inline constexpr int PENALTY_AREA_BOTTOM_Y = 315;
inline constexpr int PENALTY_SPOT_LEFT_X = 84;
inline constexpr int PENALTY_SPOT_RIGHT_X = 556;
inline constexpr int CENTRE_X = 320;
inline constexpr int CENTRE_Y = 200;
inline constexpr int GOAL_KICK_LEFT_X = 33;
inline constexpr int GOAL_KICK_RIGHT_X = 605;
inline constexpr int GOAL_KICK_TOP_Y = 167;
inline constexpr int GOAL_KICK_BOTTOM_Y = 235;
inline constexpr int OFF_PITCH_X = 320;  // where players who leave walk to, and the officials rest
inline constexpr int OFF_PITCH_Y = 440;
inline constexpr int LINESMAN_TOP_Y = -10;
inline constexpr int LINESMAN_BOTTOM_Y = 406;
inline constexpr int AREA_WIDTH = 160;  // 4 columns of pitch areas along x

// Attacking direction values of a side.
inline constexpr int ATTACKS_RIGHT = 16;  // towards the goal at x = 640
inline constexpr int ATTACKS_LEFT = 32;   // towards the goal at x = 0

// Time.
inline constexpr int STEPS_PER_MINUTE = 60;
inline constexpr int SUB_STEPS = 3;
inline constexpr std::array<int, 4> PERIOD_END_MINUTES = {45, 90, 105, 120};
inline constexpr std::array<int, 4> STEPS_PER_FRAME_SETTINGS = {1, 2, 4, 8};  // "Norm", "X2", "X4", "X8"

inline constexpr int MATCH_PLAYERS = 22;  // engine indices 0..10 home (0 keeper), 11..21 away
inline constexpr int MATCH_RATINGS = 28;  // 22 players, then 3 home and 3 away substitutes
inline constexpr int BENCH_SLOTS = 3;
inline constexpr int GOAL_LIST_SIZE = 10;
inline constexpr int CARD_LIST_SIZE = 16;
inline constexpr int INJURY_LIST_SIZE = 10;
inline constexpr int INJURED_LIST_ENTRIES = 9;  // a side's injured players, newest first
inline constexpr int INJURY_PAIRS_SIZE = 32;
inline constexpr int PENALTY_LIST_SIZE = 16;
inline constexpr int START_RATING = 45;

enum MatchPhase : int32_t {
    PHASE_KICK_OFF = 1,
    PHASE_OPEN_PLAY = 2,
    PHASE_THROW_IN = 3,
    PHASE_GOAL_KICK = 4,
    PHASE_CORNER = 5,
    PHASE_RESTART_WAIT = 6,
    PHASE_GOAL = 7,
    PHASE_FOUL = 8,
    PHASE_AFTER_FOUL = 9,
    PHASE_SET_PIECE_SET_UP = 10,
};

enum MatchAction : uint8_t {
    ACTION_NONE = 0,  // standing or walking
    ACTION_KICK = 1,
    ACTION_FALL = 2,
    ACTION_DIVE_UP = 3,    // towards smaller y
    ACTION_DIVE_DOWN = 4,  // towards larger y
    ACTION_SLIDE = 5,
    ACTION_THROW = 6,
};
inline constexpr int STANDING_FRAME = 6;

enum PlayerMode : int16_t {
    MODE_WAITING = 0,
    MODE_IN_FORMATION = 1,
    MODE_ON_BALL = 2,
    MODE_CHASING = 3,
    MODE_RESTART_SET_UP = 4,
    MODE_KEEPER_FACING_SHOT = 5,
    MODE_CLOSING = 6,
    MODE_SHOOT_OUT_TAKER = 7,
};

enum BallMode : int16_t { BALL_PASSED = 1, BALL_AT_FEET = 2, BALL_SHOT = 3, BALL_LOOSE = 4 };

enum KickKind : uint8_t { KICK_GROUND = 0, KICK_LOFTED = 1, KICK_HIGH = 2, KICK_THROWN = 3 };

enum PitchCondition : uint8_t { PITCH_GOOD = 0, PITCH_BARE = 1, PITCH_ICY = 2, PITCH_MUDDY = 3, PITCH_WET = 4 };

enum PlayerStatus : uint8_t { STATUS_ON_PITCH = 0, STATUS_BOOKED = 1, STATUS_OFF = 2 };

enum CardKind : int32_t { CARD_NONE = 0, CARD_BOOKING = 1, CARD_SENDING_OFF = 2 };

// Every moving object: a player, the ball or an official.
struct MatchPlayer {
    int16_t player;          // index of the Player record
    int16_t decision_timer;  // >0 counts down; <0 a standing pause; -1 walking; 0 walk now
    int16_t target_x, target_y;
    int16_t step_x, step_y;  // -1, 0, +1 per axis
    int16_t span_x, span_y;  // distance of the line per axis + 1
    int16_t error_y_major, error_x_major;
    int16_t x, y;
    int16_t screen_x, screen_y;
    int16_t line_steps;
    int16_t previous_screen_x, previous_screen_y;
    int16_t box_left, box_up, box_right, box_down;
    int16_t previous_box_left, previous_box_up, previous_box_right, previous_box_down;
    uint8_t frame;
    uint8_t facing;        // direction 0..7 times 7
    int16_t action_timer;  // the ball: its kick delay
    uint8_t action;        // MatchAction
    int16_t mode;          // PlayerMode, or BallMode for the ball
    int16_t hold_time;
    int16_t holder;       // ball only: engine index on the ball, -1 none
    int16_t last_holder;  // ball only
    int8_t speed;
    int8_t base_speed;
    uint8_t height;     // ball only: 1 on the ground .. 30
    uint8_t kick_kind;  // ball only: KickKind
    Player* record;
    int16_t shirt;
    uint8_t goals;
    uint8_t status;  // PlayerStatus; 2 is ignored by every search
    uint8_t assists;
    uint8_t instruction;  // 0 none, 1 up, 2 back, 3 left, 4 right, 5 man to man
    uint8_t marked;
    uint8_t form;  // 10..110
    uint8_t rating_copy;
    uint8_t in_move;
    int16_t line_end_x, line_end_y;  // where the current line ends (the target when it was set)
    uint8_t taken_off;               // left the pitch by his manager's choice, not sent off
};

// A goal: the scorer's and the assistant's Player indices (-1 no assist).
// The engine records the player it has at the assisting engine index, so
// the entry still names him after substitutions.
struct GoalEntry {
    int32_t player;
    int32_t minute;
    int32_t assist;
};

struct CardEntry {
    int32_t player;
    int32_t card;                       // CardKind: 1 booked, 2 sent off
    int32_t second_booking_minute = 0;  // of a sending-off for a second booking
    int32_t offence = 0;                // the foul verb (0..8) of a sending-off
};

struct InjuryEntry {
    int32_t player;  // -1 empty
    int32_t minute;
};

// A penalty kick given in the match (also the post-match report's list).
struct PenaltyEntry {
    int32_t taker;  // Player index
    int32_t minute;
    int32_t scored;       // 1 once the kick went in
    int32_t offender;     // Player index of the player who gave it away
    int32_t fouled = -1;  // Player index of the player brought down (the newspaper names him)
};

// A substitution made in the match.
struct SubstitutionEntry {
    int32_t player_on;  // Player indices
    int32_t player_off;
    int32_t minute;
    int32_t tired;  // 1 when the player taken off had fitness 50 or less
};
// Room for each side's three substitutions and three injury replacements.
inline constexpr int SUBSTITUTION_LIST_SIZE = 2 * 2 * BENCH_SLOTS;
inline constexpr int MAX_SUBSTITUTIONS = 3;  // a human manager's, and a computer side's injury replacements

// A player hurt in the match and the player who made the tackle (engine
// indices; the tackler is a random index for the hidden injury key).
struct InjuryPair {
    int32_t victim;
    int32_t tackler;
};

// What the last incident left for the information panel and the close-ups.
struct MatchEvent {
    int32_t countdown;  // frames the panel still shows it
    uint8_t new_event;
    int32_t offender, victim;  // engine indices
    int32_t foul_kind;         // the verb of the foul, 0..8
    uint8_t offside;
    uint8_t penalty;
    uint8_t injury;
    int32_t injury_kind;
    int32_t card;  // CardKind
    uint8_t card_to_show;
};

inline constexpr int PREPARED_MAX = 5;  // moves, and set pieces, a manager selects

// A side's selected moves and set pieces, scaled to the match pitch.
struct SidePrepared {
    std::array<TacticMove, PREPARED_MAX> moves;
    int32_t move_count;
    std::array<TacticMove, PREPARED_MAX> set_pieces;
    int32_t set_piece_count;
};

// The move or set piece being played.
struct RunningMove {
    int32_t side;
    int32_t kind;   // 0 a move, 1 a set piece
    int32_t index;  // in the side's list
    int32_t step;   // 0 the set-up
    uint8_t step_reached;
    int32_t time_limit;   // engine steps left to reach the step
    int32_t last_action;  // MoveAction of the step's ball holder
    int32_t last_holder;  // engine index
};

// Per side: [0] home, [1] away.
template <class T>
using PerSide = std::array<T, 2>;

struct MatchState {
    // Teams.
    int32_t home_club, away_club;
    Club* home_record;
    Club* away_record;
    ManagerSlot* home_slot;  // the human manager's slot, or none
    ManagerSlot* away_slot;
    PerSide<Formation> formations;
    std::array<int16_t, MATCH_PLAYERS> starting_players;
    PerSide<std::array<int16_t, BENCH_SLOTS>> bench;

    // Clock.
    int32_t minute;
    int32_t minute_steps;
    int32_t period;  // 0..3
    int32_t added_minutes;
    uint8_t clock_running;
    uint8_t awaiting_kick_off;
    uint8_t paused;

    // Engine.
    int32_t state;  // MatchPhase
    int32_t previous_state;
    int32_t restart_countdown;
    int32_t restart_aim_x, restart_aim_y;
    int32_t kick_off_side;
    int32_t first_kick_off_side;
    PerSide<int32_t> direction;  // ATTACKS_RIGHT or ATTACKS_LEFT
    int32_t steps_per_frame;
    int32_t sub_step_phase;  // 0..9
    int32_t end_line_delay;
    int32_t challenge_cooldown;
    int32_t challenge_interval;
    int32_t foul_pause;
    int32_t fallen_players;
    int32_t officials_timer;
    int32_t offside_pause;
    int32_t shape_key;
    int32_t ball_area;
    uint8_t shape_refresh;

    // Score.
    PerSide<int32_t> goals;
    PerSide<int32_t> half_time_goals;
    PerSide<int32_t> shoot_out_goals;
    uint8_t own_goal;

    // Events.
    int32_t last_passer;  // engine index, -1 none
    int32_t last_shooter;
    int32_t fouled_player, fouling_player;
    int32_t card;  // at the last foul: CardKind
    // Newest first in a watched match; in the order scored in a calculated one.
    PerSide<std::array<GoalEntry, GOAL_LIST_SIZE>> goal_list;
    PerSide<int32_t> goal_count;
    PerSide<std::array<CardEntry, CARD_LIST_SIZE>> card_list;
    PerSide<int32_t> card_count;
    PerSide<std::array<InjuryEntry, INJURY_LIST_SIZE>> injury_list;
    PerSide<int32_t> injury_count;
    int32_t selected_player;

    // Statistics.
    PerSide<int32_t> shots_on_target, shots_off_target;
    PerSide<int32_t> free_kicks, corners, penalties;
    int32_t fouls;
    PerSide<int32_t> bookings, sendings_off;
    PerSide<int32_t> possession;  // engine steps on the ball, then per cent
    std::array<uint8_t, MATCH_RATINGS> ratings;

    // Situation flags.
    uint8_t penalty;
    uint8_t direct_free_kick;
    uint8_t shoot_out;
    uint8_t corner;
    uint8_t throw_in;
    uint8_t thrown_ball;
    uint8_t restart_pass;
    uint8_t free_kick_set_up;
    uint8_t keeper_distribution;
    uint8_t restart_in_progress;
    uint8_t set_piece_goal_pending;
    uint8_t substitutions_open;
    uint8_t substitution_requested;
    uint8_t bench_request_pending;
    uint8_t move_running;
    int32_t closing_player;  // engine index, -1 none
    uint8_t offside_restart;
    uint8_t pitch_condition;  // PitchCondition
    PerSide<uint8_t> rigged;
    uint8_t name_display;

    // Engine details the tables above leave out.
    int32_t referee;                   // row of the referee table
    int32_t foul_bonus;                // of the challenge that made the last foul: 1, or 0
    int32_t shown_holder;              // the player last shown on the ball (-1 none); the onside rule reads it
    uint32_t step_counter;             // engine steps played; outfield players challenge a flying ball on even steps
    int32_t chase_countdown;           // steps left for the chaser of a loose ball
    int32_t fallen_safety;             // steps before the fallen-players count is cleared regardless
    uint8_t linesmen_facing;           // set at the start of each match, cleared when the top linesman arrives
    uint8_t ball_no_slow_down;         // the ball keeps its speed to the end of its flight
    uint8_t ball_in_hands;             // a throw-in is in the thrower's hands
    int32_t last_restart;              // the state of the last restart (a goal kick lets prepared moves start)
    int32_t set_piece_taker;           // the corner taker walking to the ball, -1 none
    int32_t offside_x, offside_y;      // where an offside free kick is taken
    uint8_t set_piece_running;         // a set piece rather than a move
    uint8_t move_shot_pending;         // a move's step asked its holder to shoot
    uint8_t banner_switch;             // move banners shown (F1 in the match)
    uint8_t substitution_needed;       // an injury asks for a substitute
    int32_t substitution_side;         // the side asked, 0 home, 1 away
    PerSide<uint8_t> bench_request;    // a computer side's substitute comes on at the next stoppage
    PerSide<int32_t> injured_waiting;  // the engine index that substitute replaces, -1 none
    PerSide<int32_t> injury_substitutions;                       // a computer side's, at most 3
    PerSide<int32_t> substitutions_made;                         // a human manager's, at most 3
    PerSide<std::array<uint8_t, BENCH_SLOTS>> substitutes_used;  // per bench place: he has come on
    MatchEvent event;
    std::array<PenaltyEntry, PENALTY_LIST_SIZE> penalty_list;  // the fouls the newspaper reads
    int32_t penalty_count;
    std::array<SubstitutionEntry, SUBSTITUTION_LIST_SIZE> substitution_list;
    int32_t substitution_count;
    std::array<InjuryPair, INJURY_PAIRS_SIZE> injury_pairs;
    int32_t injury_pair_count;

    // What the driver and the match screen tell each other.
    uint8_t replay_requested;        // the goal banner asked for the replay; the driver runs it and clears this
    uint8_t replay_running;          // while the replay screen shows recorded frames
    int32_t pending_closeup;         // the close-up picture the next frame shows first (571-574), -1 none
    uint8_t team_talk_instructions;  // the pre-kick-off choice: 1 "Team Talk" (the slot's instructions), 0 "None"

    // The driver's own.
    std::array<uint8_t, MATCH_PLAYERS> games_clause_lowered;  // the start lowered this player's countdown
    uint8_t forced_penalty;

    // The prepared moves and set pieces.
    std::array<SidePrepared, 2> prepared;
    RunningMove running;  // the hidden foul key asks for a penalty wherever the foul is
};

// The match: its globals, the 22 players, the ball and the officials.
extern MatchState match_state;
extern std::array<MatchPlayer, MATCH_PLAYERS> match_players;
extern MatchPlayer match_ball;
extern MatchPlayer match_referee;
extern std::array<MatchPlayer, 2> match_linesmen;

// Clears the match globals and the 22 players for a new match: empty lists
// (-1 entries), the 22 players' ratings START_RATING and the substitutes' 0, no passer, shooter, closing or
// selected player. The ball and the officials keep their last positions.
void reset_match_state();

// True for a ball crossing an end line at this y.
constexpr bool is_goal_mouth(int y) { return y >= GOAL_TOP_Y && y <= GOAL_BOTTOM_Y; }

constexpr bool in_penalty_area(int x, int y) {
    return (x < PENALTY_AREA_LEFT_X || x > PENALTY_AREA_RIGHT_X) && y > PENALTY_AREA_TOP_Y && y < PENALTY_AREA_BOTTOM_Y;
}

// The pitch area (0..11) holding a point, seen by a side attacking towards
// x = 640: the first of 12 inclusive rectangles, so a point on an edge falls
// in the lower-numbered area. -1 off the pitch.
constexpr int pitch_area(int x, int y) {
    if (x < 0 || x > PITCH_LENGTH || y < 0 || y > PITCH_WIDTH) return -1;
    constexpr int ROW_EDGES[4] = {0, 133, 267, 400};
    for (int k = 0; k < 12; ++k) {
        const int column = k % 4, row = k / 4;
        if (x >= AREA_WIDTH * column && x <= AREA_WIDTH * (column + 1) && y >= ROW_EDGES[row] &&
            y <= ROW_EDGES[row + 1])
            return k;
    }
    return -1;
}

// The same area seen by a side attacking towards x = 0.
constexpr int mirrored_area(int area) { return area < 0 ? area : 11 - area; }

constexpr bool is_on_pitch(const MatchPlayer& p) { return p.status != STATUS_OFF; }

}  // namespace vlm2
