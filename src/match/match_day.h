// The match day of a club a human manager runs: a forfeited match, a match
// settled at once ("Instant"), a match watched frame by frame at 33 frames a
// second (Match Details, the pre-kick-off panel, the speed, pause, replay,
// substitution and banner commands, extra time and the shoot-out), and the
// steps after every match (statistics, gate, score into the managers' slots,
// ratings, the day's match records, the "Final Result" box, the press report
// and the trophy video).
#pragma once

#include <array>
#include <cstdint>

#include "common/seam.h"
#include "records/calendar.h"

namespace vlm2 {

struct ManagerSlot;

// Match states left in each human side's slot.
inline constexpr int32_t MATCH_PLAYED = 0;
inline constexpr int32_t MATCH_SETTLED = 1;  // "Instant" or a forfeit
inline constexpr int32_t MATCH_CANCELLED = 2;

// Forfeit scores, home x 256 + away.
inline constexpr int16_t FORFEIT_BOTH = 0;
inline constexpr int16_t FORFEIT_HOME = 9;        // 0-9
inline constexpr int16_t FORFEIT_AWAY = 9 * 256;  // 9-0
inline constexpr int STORY_FORFEIT = 507;

// Plays one match of the day in which at least one side is human-run.
void play_match(int home, int away);

// True when a match needs a decision after a level result: `tie_kind` of
// the manager's fixture, `result` today's score, `first_leg` the first leg's
// result for a second leg (tie kind 4). A second leg needs one only when the
// aggregate and the away goals are level.
bool tie_needs_decision(int tie_kind, int result, int first_leg);

// After the second period: extra time for a level cup tie (any non-zero
// tie kind; a second leg when the aggregate is level).
bool extra_time_due(int tie_kind, int result, int first_leg);
// After extra time: a shoot-out when still level, except in a cup final
// (tie kind 1, replayed instead); a second leg only when level on away
// goals too.
bool shoot_out_due(int tie_kind, int result, int first_leg);

// A match played through by the engine: the periods it needed and today's
// score (home x 256 + away), the shoot-out's when there was one.
struct PlayedMatch {
    bool finished;  // every period ended within the step limit
    int periods;    // 2, or 4 with extra time
    bool shoot_out;
    int result;
    int shoot_out_result;
};
inline constexpr int64_t PERIOD_STEP_LIMIT = 200000;

// Plays a match set up by start_match to its end: the two periods, extra
// time and the shoot-out as the tie kind and the first leg's score decide.
PlayedMatch play_match_through(int tie_kind, int first_leg, int64_t step_limit = PERIOD_STEP_LIMIT);

// The minutes of a calculated result's goals, which the result calculator
// leaves at 0: each side's goals spread over the 90 minutes in the order
// they were scored, each placed in its stretch by its scorer's player number
// and the day. No random number is drawn, so an Instant result leaves the
// game's draws as they were.
void give_instant_goal_minutes();

// An instant shoot-out: two scores drawn from random_below (6) until they
// differ. Returns home shoot-out goals x 256 + away.
int instant_shoot_out();

// What paces the watched match and feeds it the user's input: the 33 Hz
// timer and one input a frame. The default has nobody at the controls: it
// never waits, kicks off at once and presses nothing else. The game installs
// the platform's timer and input.
struct MatchInput {
    int32_t code;  // poll_input's code: a key, INPUT_LEFT_PRESS, or INPUT_NONE
    int32_t x, y;  // the pointer at a press
};
class MatchFrameClock {
public:
    virtual ~MatchFrameClock() = default;
    virtual void start() {}
    virtual void wait_frame() {}
    virtual void stop() {}
    virtual MatchInput read_input() { return {0, 0, 0}; }
};
extern Seam<MatchFrameClock> match_frame_clock_seam;
inline MatchFrameClock& match_frame_clock() { return match_frame_clock_seam.get(); }

// The hidden keys while the front end's cheat mode is on. None of them is an
// ordinary command of the match.
inline constexpr std::array<int, 7> CHEAT_RESULTS = {
    1 * 256 + 0, 0 * 256 + 1, 0, 1 * 256 + 1, 2 * 256 + 2, 3 * 256 + 0, 0 * 256 + 3,
};                                                   // keys "1" .. "7" set the score
inline constexpr int32_t CHEAT_GOAL = 'G';           // a goal for the side on the ball
inline constexpr int32_t CHEAT_FREE_KICK = 'F';      // a foul against the selected player
inline constexpr int32_t CHEAT_PENALTY = 'H';        // the same foul given as a penalty
inline constexpr int32_t CHEAT_END_MATCH = 'E';      // the match ends (to a shoot-out when one is due)
inline constexpr int32_t CHEAT_BOOKING = 'B';        // a card for the selected player (a second one sends him off)
inline constexpr int32_t CHEAT_INJURY = 'J';         // the injury test for the selected player
inline constexpr int32_t CHEAT_THROW_IN_FAR = 'U';   // a throw-in at the far touchline, level with the ball
inline constexpr int32_t CHEAT_THROW_IN_NEAR = 'D';  // and at the near one
// Esc ends the current period; outside the cheat mode it does nothing.

// The "Final Result" box's height: 158 (77 without statistics), the scorer
// rows (12 a row of the longer list plus 23, or 19 when nobody scored or
// without statistics), the injured rows and the card rows (12 a row of the
// longer list plus 8, when there is any).
int final_result_height(bool statistics, int scorer_rows, int injured_rows, int card_rows);

// True when the final played today (the slot's stage 0) shows the trophy
// video for `side` (0 home, 1 away): the side won it by the rule of the day
// type (a level German national cup final goes to the shoot-out's winner).
// `shoot_out_winner` 0 home, 1 away, -1 no shoot-out.
bool trophy_video_due(DayType day, int european_competition, int result, int first_leg, int shoot_out_winner, int side);

}  // namespace vlm2
