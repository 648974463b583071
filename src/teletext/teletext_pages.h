// The teletext's content sections. League pages: tables (total, home and away
// views, and the Champions Cup groups), fixtures of the divisions, the
// play-offs and the cups with their sub-pages, the results of the last match
// day, and current form. Statistics pages: top scorers and players, the
// managers of the month and of the year, the national squads and the season's
// transfers. Each handler is the desk's screen of its codes in room 6; the
// frame they share is teletext.h.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "editions/edition.h"
#include "records/league_tables.h"

namespace vlm2 {

// League pages.
void show_tables_index();
void show_league_table_page();
void show_fixtures_index();
void show_fixtures_page();
void show_results_index();
void show_results_page();
void show_form_index();
void show_form_page();

// Statistics pages.
void show_scorers_index();
void show_top_scorers_page();
void show_top_players_index();
void show_top_players_page();
void show_month_awards_index();
void show_month_awards_page();
void show_year_awards_index();
void show_year_awards_page();
void show_national_squad_page();
void show_under21_squad_page();
void show_transfers_page();

// Table views.
enum TableView : int { VIEW_TOTAL = 0, VIEW_HOME = 1, VIEW_AWAY = 2 };

// The figures of a club in one view: the stored points in the total view,
// 3 x won + drawn of the home or away matches in the others.
using TableFigures = LeagueFigures;
TableFigures table_figures(int club, int view);

// True when club b ranks above club a in the view, under the division's
// tie-break rule (TIE_BREAK_GOAL_DIFFERENCE or TIE_BREAK_GOALS_SCORED).
bool club_ranks_below(int a, int b, int tie_break, int view);
// Every division's home (view 1) or away (view 2) table, from the stored
// order, sorted by neighbour exchanges so that clubs level keep their order.
extern DivisionTable home_away_tables;
void sort_home_away_tables(int view);

// The zone colour of table position i (0-based) in a division.
int32_t table_zone_colour(int division, int position);

// Sub-pages of each round of the cup fixture pages (12 ties to a sub-page).
// The domestic cups' rounds differ by edition: the French cups bring in the
// lower divisions over more, smaller rounds, the DFB-Pokal starts with every
// league club and has seven rounds, and only the English edition has a
// two-legged league cup.
inline constexpr int TIES_PER_SUB_PAGE = 12;
inline constexpr std::array<int, 8> ENGLISH_NATIONAL_CUP_SUB_PAGES{3, 2, 3, 2, 1, 1, 1, 1};
inline constexpr std::array<int, 8> FRENCH_NATIONAL_CUP_SUB_PAGES{1, 2, 1, 2, 1, 1, 1, 1};
inline constexpr std::array<int, 7> GERMAN_NATIONAL_CUP_SUB_PAGES{4, 3, 2, 1, 1, 1, 1};
inline constexpr std::array<int, 7> ENGLISH_LEAGUE_CUP_SUB_PAGES{3, 3, 2, 1, 1, 1, 1};
inline constexpr std::array<int, 6> FRENCH_LEAGUE_CUP_SUB_PAGES{1, 2, 1, 1, 1, 1};
inline constexpr std::span<const int> NATIONAL_CUP_SUB_PAGES =
    EDITION.id == EditionId::French   ? std::span<const int>(FRENCH_NATIONAL_CUP_SUB_PAGES)
    : EDITION.id == EditionId::German ? std::span<const int>(GERMAN_NATIONAL_CUP_SUB_PAGES)
                                      : std::span<const int>(ENGLISH_NATIONAL_CUP_SUB_PAGES);
// The German edition has no league cup.
inline constexpr std::span<const int> LEAGUE_CUP_SUB_PAGES =
    EDITION.id == EditionId::French   ? std::span<const int>(FRENCH_LEAGUE_CUP_SUB_PAGES)
    : EDITION.id == EditionId::German ? std::span<const int>()
                                      : std::span<const int>(ENGLISH_LEAGUE_CUP_SUB_PAGES);
inline constexpr std::array<int, 5> CUP_WINNERS_CUP_SUB_PAGES{2, 1, 1, 1, 1};
inline constexpr std::array<int, 6> UEFA_CUP_SUB_PAGES{3, 2, 1, 1, 1, 1};

// The top-20 of a ranking: player records and their counts, best first;
// equal counts keep the lower record first.
inline constexpr int RANKING_ROWS = 20;
struct Ranking {
    std::array<int32_t, RANKING_ROWS> player{};
    std::array<int32_t, RANKING_ROWS> count{};
};
// Scorers of a division by a goals column (StatColumn).
Ranking rank_scorers(int division, int column);
// Players of a division by their overall performance rating.
Ranking rank_players(int division);

// Sub-pages of the transfers page: 20 rows each, at least one.
int transfer_sub_pages(int rows);

}  // namespace vlm2
