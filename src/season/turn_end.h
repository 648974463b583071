// The end of a manager's turn: the squad check, the desk passed to the next
// manager, and after the last manager the day itself: the pitch of each
// manager's match, the managers' matches, every other match, the chairman's
// displeasure, the competition step, the day's match records, and the
// calendar advance to the next day that holds something to do.
#pragma once

#include <cstdint>
#include <string_view>

namespace vlm2 {

// The turn end also sets the weekly update's played-today flag
// (season/weekly_update.h) when managers' matches were played.

// When the general news has already played the day's other matches
// (`other_matches_played_early`, news/general_news.h) the day does not play
// them again.

// What an ignored summons costs every day played.
inline constexpr int IGNORED_SUMMONS_PENALTY = 30;

inline constexpr std::string_view TEXT_NEXT_MANAGER = "Next Manager";
inline constexpr std::string_view TEXT_CALCULATING = "Calculating";
inline constexpr std::string_view TEXT_SEASON_OVER = "No More Games This Season\nSelect NEXT SEASON On Main Screen";
inline constexpr std::string_view TEXT_IGNORING_CHAIRMAN = ", are you ignoring your chairman?";

// The results title of the "Calculating" panel for a day type.
std::string_view results_title_of(int day_type);

// 0 when the turn stays open or was passed to the next manager; 1 when the
// day was played and the calendar advanced.
int end_turn();

// The chairman's displeasure of one day played: a manager ignoring his
// summons loses 30 of the Chairman's Opinion (not below 0) and of its
// adjustment (held at the bottom of its range).
void apply_ignored_summons_penalty();

// Clears the turn end's flag, the daily set-up's counter and the history
// files' memory (the world reset).
void reset_turn_state();

}  // namespace vlm2
