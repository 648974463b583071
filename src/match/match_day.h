// The match day of a club a human manager runs, on the paths that need no
// match viewer: a forfeited match, a match settled at once ("Instant"), and
// the steps after every match (statistics, gate, score into the managers'
// slots, ratings, the day's match records). The viewer's frames join here
// when the match engine is drawn.
#pragma once

#include <cstdint>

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

// An instant shoot-out: two scores drawn from random_below (6) until they
// differ. Returns home shoot-out goals x 256 + away.
int instant_shoot_out();

}  // namespace vlm2
