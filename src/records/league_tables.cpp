// League tables: booking results, the table and form orders and the
// managers' league positions.
#include "records/league_tables.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/manager_slot.h"

namespace vlm2 {

DivisionTable division_table{};
FormTable form_table{};

namespace {

constexpr std::array<int, DIVISIONS> per_division(const std::array<int, MAX_DIVISIONS>& values) {
    std::array<int, DIVISIONS> out{};
    for (int d = 0; d < DIVISIONS; ++d) out[d] = values[d];
    return out;
}

constexpr std::array<int, DIVISIONS> every_division(int value) {
    std::array<int, DIVISIONS> out{};
    out.fill(value);
    return out;
}

int goals_for(const Club& c) { return c.home_goals_for + c.away_goals_for; }
int goals_against(const Club& c) { return c.home_goals_against + c.away_goals_against; }

// Moves a result group one place towards the oldest and writes the newest.
// The group is built whole in a local first so that the shift is a few
// fixed-size moves rather than an overlapping copy.
template <std::size_t N>
void push_result(uint8_t (&group)[N], uint8_t result) {
    uint8_t shifted[N];
    std::memcpy(shifted, group + 1, N - 1);
    shifted[N - 1] = result;
    std::memcpy(group, shifted, N);
}

// The form points of one result byte: two for a win, one for a draw,
// nothing for a defeat, no result or any other byte.
constexpr std::array<uint8_t, 256> FORM_POINTS_OF = [] {
    std::array<uint8_t, 256> points{};
    points[RESULT_WIN] = 2;
    points[RESULT_DRAW] = 1;
    return points;
}();

// The most form points a club can hold: a win in each of its last six.
constexpr int MOST_FORM_POINTS = 2 * static_cast<int>(sizeof(Club::last_six));

}  // namespace

const std::array<int, DIVISIONS> LEAGUE_WIN_POINTS = every_division(EDITION.win_points);
const std::array<int, DIVISIONS> TIE_BREAK_RULES = per_division(EDITION.tie_break);

void fill_division_tables() {
    reset_league_tables();
    std::array<int, DIVISIONS> filled{};
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        const int d = clubs[c].division;
        if (d >= DIVISIONS || filled[d] >= LARGEST_DIVISION) continue;
        division_table[d][filled[d]] = static_cast<int8_t>(c);
        form_table[d][filled[d]] = static_cast<int8_t>(c);
        ++filled[d];
    }
}

bool compare_table_rows(int a, int b, int rule) {
    const Club& ca = clubs[a];
    const Club& cb = clubs[b];
    if (ca.league_points != cb.league_points) return ca.league_points < cb.league_points;
    const int fa = goals_for(ca), fb = goals_for(cb);
    if (rule == TIE_BREAK_GOALS_SCORED) return fa < fb || (fa == fb && goals_against(ca) > goals_against(cb));
    const int da = fa - goals_against(ca), db = fb - goals_against(cb);
    return da < db || (da == db && fa < fb);
}

int form_points(int club) {
    int points = 0;
    for (uint8_t r : clubs[club].last_six) points += FORM_POINTS_OF[r];
    return points;
}

RecentForm recent_form(const Club& club) {
    RecentForm form;
    for (uint8_t r : club.last_six) {
        if (r == RESULT_WIN) ++form.wins;
        if (r == RESULT_DEFEAT) ++form.defeats;
    }
    return form;
}

bool compare_form_rows(int a, int b) { return form_points(a) < form_points(b); }

namespace {

// What compare_table_rows looks at, packed into one integer that compares as
// the figures do one after another: the points, then the goals scored and
// fewer conceded (rule 1) or the goal difference and the goals scored
// (otherwise). A row goes up past the one above it when its key is larger.
// Each goal figure is a sum or difference of two stored 16-bit counts, so it
// lies within +-2^17 and fits its 18-bit field once moved up by 2^17; the
// points are one byte above them.
using TableKey = int64_t;
constexpr int GOAL_FIELD_BITS = 18;
constexpr int64_t GOAL_FIELD_OFFSET = int64_t{1} << (GOAL_FIELD_BITS - 1);

TableKey table_key(int club, int rule) {
    const Club& c = clubs[club];
    const int64_t f = goals_for(c), a = goals_against(c);
    const int64_t first = rule == TIE_BREAK_GOALS_SCORED ? f : f - a;
    const int64_t second = rule == TIE_BREAK_GOALS_SCORED ? -a : f;
    return (int64_t{c.league_points} << (2 * GOAL_FIELD_BITS)) | ((first + GOAL_FIELD_OFFSET) << GOAL_FIELD_BITS) |
           (second + GOAL_FIELD_OFFSET);
}

// Puts a division's table rows in falling order of their keys, level rows
// keeping their order, moving each key with its row: the order that
// exchanging neighbours until nothing moves gives, reached by inserting each
// row in turn (a table that moved little since the last sort costs little).
void sort_rows_by_falling_key(std::array<int8_t, LARGEST_DIVISION>& rows, std::array<TableKey, LARGEST_DIVISION>& keys,
                              int n) {
    for (int i = 1; i < n; ++i) {
        const TableKey key = keys[i];
        const int8_t row = rows[i];
        int k = i;
        for (; k > 0 && keys[k - 1] < key; --k) {
            keys[k] = keys[k - 1];
            rows[k] = rows[k - 1];
        }
        keys[k] = key;
        rows[k] = row;
    }
}

// Puts a division's form rows in falling order of their form points, level
// rows keeping their order (the same order as inserting each in turn). The
// points take only thirteen values, so each row goes straight to its place
// after the rows of more points and the earlier rows of as many: the form
// order changes on every match day and this costs the same however far the
// rows move.
void sort_form_rows(std::array<int8_t, LARGEST_DIVISION>& rows, int n) {
    std::array<uint8_t, LARGEST_DIVISION> points;
    std::array<int, MOST_FORM_POINTS + 1> count{};
    for (int l = 0; l < n; ++l) {
        points[l] = static_cast<uint8_t>(form_points(rows[l]));
        ++count[points[l]];
    }
    std::array<int, MOST_FORM_POINTS + 1> next;
    int place = 0;
    for (int f = MOST_FORM_POINTS; f >= 0; --f) {
        next[f] = place;
        place += count[f];
    }
    std::array<int8_t, LARGEST_DIVISION> sorted;
    for (int l = 0; l < n; ++l) sorted[next[points[l]]++] = rows[l];
    std::copy_n(sorted.begin(), n, rows.begin());
}

}  // namespace

void sort_division_tables() {
    // Each row's table key is worked out once per sort.
    std::array<TableKey, LARGEST_DIVISION> table_keys;
    for (int d = 0; d < DIVISIONS; ++d) {
        // The rows up to the first empty place of either order (a negative
        // byte, so the two bytes' bitwise or is negative when either is).
        auto& table = division_table[d];
        const auto& form = form_table[d];
        const int rows = std::min<int>(clubs_per_division[d], LARGEST_DIVISION);
        int n = 0;
        while (n < rows && (table[n] | form[n]) >= 0) ++n;
        const int rule = TIE_BREAK_RULES[d];
        for (int l = 0; l < n; ++l) table_keys[l] = table_key(table[l], rule);
        sort_rows_by_falling_key(table, table_keys, n);
        sort_form_rows(form_table[d], n);
    }
}

int find_league_position(int club) {
    if (club < 0 || club >= LEAGUE_CLUBS) return -1;
    const int d = clubs[club].division;
    if (d >= DIVISIONS) return -1;
    // The first place holding the club (every league club number fits in a table byte).
    static_assert(LEAGUE_CLUBS <= INT8_MAX + 1);
    const auto& row = division_table[d];
    const void* at = std::memchr(row.data(), club, row.size());
    return at == nullptr ? -1 : static_cast<int>(static_cast<const int8_t*>(at) - row.data());
}

LeaguePlaces find_league_positions() {
    static_assert(LARGEST_DIVISION <= INT8_MAX);
    LeaguePlaces places;
    places.fill(-1);
    for (int d = 0; d < DIVISIONS; ++d) {
        const auto& row = division_table[d];
        // From the last place up, so a club listed twice keeps its first place.
        for (int p = LARGEST_DIVISION - 1; p >= 0; --p) {
            const int c = row[p];
            if (c < 0 || c >= LEAGUE_CLUBS || clubs[c].division != d) continue;
            places[c] = static_cast<int8_t>(p);
        }
    }
    return places;
}

void book_table_row_result(Club& h, Club& a, int home_goals, int away_goals, int win_points, int draw_points) {
    ++h.league_matches_played;
    ++a.league_matches_played;
    h.home_goals_for = static_cast<int16_t>(h.home_goals_for + home_goals);
    h.home_goals_against = static_cast<int16_t>(h.home_goals_against + away_goals);
    a.away_goals_for = static_cast<int16_t>(a.away_goals_for + away_goals);
    a.away_goals_against = static_cast<int16_t>(a.away_goals_against + home_goals);
    if (home_goals == away_goals) {
        ++h.home_drawn;
        ++a.away_drawn;
        h.league_points = static_cast<uint8_t>(h.league_points + draw_points);
        a.league_points = static_cast<uint8_t>(a.league_points + draw_points);
    } else if (home_goals > away_goals) {
        ++h.home_won;
        ++a.away_lost;
        h.league_points = static_cast<uint8_t>(h.league_points + win_points);
    } else {
        ++h.home_lost;
        ++a.away_won;
        a.league_points = static_cast<uint8_t>(a.league_points + win_points);
    }
}

void book_match_result(int home, int away, int home_goals, int away_goals, int win_points) {
    if (home < 0 || home >= ALL_CLUBS || away < 0 || away >= ALL_CLUBS) return;
    Club& h = clubs[home];
    Club& a = clubs[away];
    ++h.matches_played;
    ++a.matches_played;
    if (win_points != 0) book_table_row_result(h, a, home_goals, away_goals, win_points, LEAGUE_DRAW_POINTS);

    uint8_t home_result = RESULT_DRAW, away_result = RESULT_DRAW;
    int home_standing = 1, away_standing = 1;
    if (home_goals > away_goals) {
        home_result = RESULT_WIN;
        away_result = RESULT_DEFEAT;
        home_standing = 2;
        away_standing = -2;
    } else if (home_goals < away_goals) {
        home_result = RESULT_DEFEAT;
        away_result = RESULT_WIN;
        home_standing = -2;
        away_standing = 2;
    }
    push_result(h.last_six, home_result);
    push_result(a.last_six, away_result);
    push_result(h.last_four_home, home_result);
    push_result(a.last_four_away, away_result);
    h.standing_points = static_cast<int16_t>(h.standing_points + home_standing);
    a.standing_points = static_cast<int16_t>(a.standing_points + away_standing);
}

void record_manager_league_positions(int league_day) {
    if (league_day < 0 || league_day >= LEAGUE_MATCH_DAYS) return;
    for (int m = 0; m < manager_count && m < MANAGER_SLOTS; ++m) {
        ManagerSlot& slot = manager_slots[m];
        if (slot.club < 0 || slot.club >= LEAGUE_CLUBS) continue;
        const int d = clubs[slot.club].division;
        if (d >= DIVISIONS) continue;
        const uint8_t p = LEAGUE_DAY_SCHEDULE[d][league_day];
        if (p == REST_DAY || p >= LEAGUE_MATCH_DAYS) continue;
        slot.match_day_table[p] = static_cast<uint8_t>(find_league_position(slot.club));
    }
}

void reset_league_tables() {
    for (auto& row : division_table) row.fill(-1);
    for (auto& row : form_table) row.fill(-1);
}

LeagueFigures league_figures(const Club& c) {
    return {c.league_matches_played,
            c.home_won + c.away_won,
            c.home_drawn + c.away_drawn,
            c.home_lost + c.away_lost,
            goals_for(c),
            goals_against(c),
            c.league_points};
}

LeagueFigures home_figures(const Club& c) {
    return {c.home_won + c.home_drawn + c.home_lost,
            c.home_won,
            c.home_drawn,
            c.home_lost,
            c.home_goals_for,
            c.home_goals_against,
            3 * c.home_won + c.home_drawn};
}

LeagueFigures away_figures(const Club& c) {
    return {c.away_won + c.away_drawn + c.away_lost,
            c.away_won,
            c.away_drawn,
            c.away_lost,
            c.away_goals_for,
            c.away_goals_against,
            3 * c.away_won + c.away_drawn};
}

LeagueFigures results_figures(const Club& c) {
    const LeagueFigures h = home_figures(c), a = away_figures(c);
    return {h.played + a.played,       h.won + a.won,
            h.drawn + a.drawn,         h.lost + a.lost,
            h.goals_for + a.goals_for, h.goals_against + a.goals_against,
            h.points + a.points};
}

}  // namespace vlm2
