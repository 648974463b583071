// The move into the next season: the calendar, the players' development and
// ageing, fresh tables, fixtures and cup draws, cleared season figures, the
// season's price rises, and a first weekly update and daily set-up.
#pragma once

#include <cstdint>

namespace vlm2 {

// Faxes and notices of the new season.
inline constexpr int FAX_YEARLY_MISC_FIGURE = 618;
inline constexpr int FAX_COACH_UNDERPAID = 766;  // and 767
inline constexpr int NOTICE_LOAN_RETURNED = 1280;

// The whole set-up; the season counter rises by one. Ends with the current
// manager 0. HISTORY_OK when the season's match file was written.
int start_new_season();

// Player development, ageing, loan ends, the computer clubs' squad top-up,
// the youth players and the price rises (from season 1 on).
void develop_players_for_season();

// The pieces of development, for one player.
void develop_young_player(int player);  // under 21
void decline_old_player(int player);    // over 33

// The yearly miscellaneous figure of the current manager's ground, before
// the rounding (the fax's argument).
int32_t yearly_misc_figure_unrounded();

}  // namespace vlm2
