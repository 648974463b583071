// The result calculator: every fixture of a match day that no manager watched
// is settled here by a statistical model of the two line-ups (skills, form,
// tactics settings and training), which gives the score, scorers and assists,
// cards, injuries, match statistics, ratings, the crowd and appearances.
#pragma once

#include <array>
#include <cstdint>

#include "match/engine/match_state.h"
#include "season/match_stats.h"

namespace vlm2 {

// Scores by home and away goal class: ten results each, home x 256 + away.
extern const std::array<std::array<std::array<int16_t, 10>, 5>, 5> SCORE_TABLE;
extern const std::array<uint8_t, 11> BOOKING_COUNTS;
extern const std::array<int32_t, 21> CROWD_BY_REPUTATION;

inline constexpr int STRENGTH_CAP = 1100;
inline constexpr int GOAL_CLASS_WIDTH = 221;
inline constexpr int FRIENDLY_DAY_TYPE = 9;

// Plays every fixture of today by the day's type, re-sorts the tables,
// records the managers' league positions on a league day and adds the scout
// lines of players abroad.
void play_other_matches();

// Plays one fixture (the viewer's result when a manager's match was played
// there, otherwise calculated) and books it. w is the points for a win, 0
// outside the league. The result is home goals x 256 + away goals.
int play_fixture(int home, int away, int win_points);

// Calculates one match and fills the match state's result fields; writes
// goals, assists, cards, bans, injuries, appearances and crowd records.
int calculate_match_result(int home, int away);

// Enters a calculated goal into the side's goal list (0 home, 1 away): the
// goals in the order they are scored (the match viewer's list is newest
// first), a side's goals past ten left out of the list.
void add_calculated_goal(int side, const GoalEntry& goal);

// The same calculation with the ratings stored already rescaled by the
// result, as calculate_match_result then scale_ratings_by_result leave them.
int calculate_scaled_match_result(int home, int away);

// Both clubs' season result score and biggest win / heaviest defeat records.
void record_club_match(int home, int away, int home_goals, int away_goals);

// The strength and score steps of the calculation, exposed so they can be
// checked on their own: caps both totals at STRENGTH_CAP (the excess of one
// taken off the other) and turns them into goal classes.
struct GoalClasses {
    int home, away;
};
GoalClasses goal_classes_of(int& home_total, int& away_total);

}  // namespace vlm2
