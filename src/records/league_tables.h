// League tables: each division's clubs in table order and in order of recent
// form, the booking of a result into the clubs' standings fields, the
// tie-break rules and the managers' league positions.
//
// The result calculator books every fixture of a match day with
// `book_match_result` (points for a win from LEAGUE_WIN_POINTS in the league,
// 0 for cup, play-off and European ties), then runs `sort_division_tables`,
// and after a league day `record_manager_league_positions`.
#pragma once

#include <array>
#include <cstdint>

#include "editions/edition.h"

namespace vlm2 {

struct Club;

// Club indices of each division, first place first; places past the
// division's club count are unused.
using DivisionTable = std::array<std::array<int8_t, LARGEST_DIVISION>, DIVISIONS>;
// The same clubs ordered by form over their last six results.
using FormTable = std::array<std::array<int8_t, LARGEST_DIVISION>, DIVISIONS>;

extern DivisionTable division_table;
extern FormTable form_table;

// Points for a league win, per division (a draw always gives 1).
extern const std::array<int, DIVISIONS> LEAGUE_WIN_POINTS;
inline constexpr int LEAGUE_DRAW_POINTS = 1;

// How clubs level on points are ordered.
enum TieBreakRule : int {
    TIE_BREAK_GOAL_DIFFERENCE = 0,  // goal difference, then goals scored
    TIE_BREAK_GOALS_SCORED = 1,     // goals scored, then fewer conceded
};
extern const std::array<int, DIVISIONS> TIE_BREAK_RULES;

// Fills both tables of every division with its clubs in ascending club index,
// from the league clubs' division fields (run by the new season).
void fill_division_tables();

// True when club b belongs above club a under the tie-break rule.
bool compare_table_rows(int a, int b, int rule);
// True when b's form over its last six results is better than a's.
bool compare_form_rows(int a, int b);
// A played match into the table rows of its two sides: matches played,
// home and away goals, won, drawn and lost, and the points for a win or a
// draw. The league booking and the Champions Cup groups share it.
void book_table_row_result(Club& home, Club& away, int home_goals, int away_goals, int win_points, int draw_points);
// Form points over the last six results: 2 a win, 1 a draw.
int form_points(int club);
// The wins and the defeats among a club's last six results.
struct RecentForm {
    int wins = 0;
    int defeats = 0;
};
RecentForm recent_form(const Club& club);

// A club's league figures as a table row shows them.
struct LeagueFigures {
    int played = 0, won = 0, drawn = 0, lost = 0, goals_for = 0, goals_against = 0, points = 0;
};
// The season's figures: the matches and points as the league booked them.
LeagueFigures league_figures(const Club& club);
// The home or the away matches alone, 3 points a win and 1 a draw.
LeagueFigures home_figures(const Club& club);
LeagueFigures away_figures(const Club& club);
// Home and away together, counted from the results in the same way (a cup
// group's table, where no league points are booked).
LeagueFigures results_figures(const Club& club);

// Re-sorts every division's table and form table by neighbour exchanges, so
// clubs that compare equal keep their previous order.
void sort_division_tables();

// The club's 0-based place in its division's table; -1 when it is not listed
// (the clubs of the European pool).
int find_league_position(int club);
// Every league club's place as `find_league_position` gives it, by one walk
// of the tables rather than a search per club.
using LeaguePlaces = std::array<int8_t, LEAGUE_CLUBS>;
LeaguePlaces find_league_positions();

// Books one played fixture into both clubs' standings: matches played and
// form for every match; with w > 0 (a league match, w the points for a win)
// also league matches played, goals, won/drawn/lost and points. The caller
// updates the clubs' match records afterwards.
void book_match_result(int home, int away, int home_goals, int away_goals, int win_points);

// After the league matches of league day k and the sort: each human manager
// whose division played records his club's table position at that league
// match number.
void record_manager_league_positions(int league_day);

// Clears both tables.
void reset_league_tables();

}  // namespace vlm2
