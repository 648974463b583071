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

// An instant shoot-out: two scores drawn from random_below (6) until they
// differ. Returns home shoot-out goals x 256 + away.
int instant_shoot_out();

}  // namespace vlm2
