// The newspaper's report on a human-managed club's match: a headline story
// of the result, a match story and an aftermath story (some of them the
// journalist's question), each drawn by weight among the stories the match
// makes possible, queued as one match-report item for the current manager.
// A match that gets no report gets the day's general news instead.
#pragma once

#include <array>
#include <cstdint>

namespace vlm2 {

inline constexpr int SECOND_PARAGRAPH_STORIES = 31;
inline constexpr int THIRD_PARAGRAPH_STORIES = 29;
inline constexpr std::array<uint8_t, SECOND_PARAGRAPH_STORIES> SECOND_PARAGRAPH_WEIGHTS = {
    1, 2, 10, 20, 20, 20, 5, 8, 3, 3, 5, 5, 5, 20, 20, 25, 15, 15, 5, 5, 5, 5, 5, 5, 2, 10, 25, 25, 25, 23, 5};
inline constexpr std::array<uint8_t, THIRD_PARAGRAPH_STORIES> THIRD_PARAGRAPH_WEIGHTS = {
    10, 10, 20, 0, 30, 20, 38, 38, 10, 1, 50, 15, 10, 20, 15, 10, 20, 30, 25, 40, 40, 30, 25, 20, 20, 0, 60, 0, 10};

inline constexpr int32_t NEWS_KIND_MATCH_REPORT = 1;

// The current runs of the manager's club, counted by the last report (-1
// when that report did not count them); the general news and the questions
// read them.
extern int32_t winning_run;
extern int32_t scoreless_run;

// Composes the report for the current manager on the match just played
// (the match state and today's match records) and queues it, or composes
// the general news instead.
void compose_match_report(int home, int away, int home_shoot_out_goals, int away_shoot_out_goals, int32_t attendance);

// The substitution list of the match: the first entry whose player on is
// `player_on` gives the player he replaced, the minute and the tired flag;
// -1 when he is not in the list.
int32_t find_replaced_player(int32_t player_on);
int32_t find_substitution_minute(int32_t player_on);
int32_t find_substitution_tired_flag(int32_t player_on);

// The runs forgotten (the world reset).
void reset_match_report_state();

}  // namespace vlm2
