// League tables: booking results, tie-breaks, the stable table sort, the
// form order, league positions.
#include "records/league_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

class LeagueTables : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        set_up_league_fixtures();
    }
};

TEST_F(LeagueTables, LeagueResultsAreBookedIntoBothClubs) {
    book_match_result(0, 1, 3, 1, 3);
    const Club& h = clubs[0];
    const Club& a = clubs[1];
    EXPECT_EQ(h.league_points, 3);
    EXPECT_EQ(a.league_points, 0);
    EXPECT_EQ(h.matches_played, 1);
    EXPECT_EQ(h.league_matches_played, 1);
    EXPECT_EQ(a.league_matches_played, 1);
    EXPECT_EQ(h.home_won, 1);
    EXPECT_EQ(a.away_lost, 1);
    EXPECT_EQ(h.home_goals_for, 3);
    EXPECT_EQ(h.home_goals_against, 1);
    EXPECT_EQ(a.away_goals_for, 1);
    EXPECT_EQ(a.away_goals_against, 3);
    EXPECT_EQ(h.last_six[5], RESULT_WIN);
    EXPECT_EQ(a.last_six[5], RESULT_DEFEAT);
    EXPECT_EQ(h.last_four_home[3], RESULT_WIN);
    EXPECT_EQ(a.last_four_away[3], RESULT_DEFEAT);
    EXPECT_EQ(h.last_four_away[3], RESULT_NONE);
    EXPECT_EQ(h.standing_points, 2);
    EXPECT_EQ(a.standing_points, -2);

    book_match_result(1, 0, 2, 2, 3);
    EXPECT_EQ(clubs[0].league_points, 4);
    EXPECT_EQ(clubs[1].league_points, 1);
    EXPECT_EQ(clubs[1].home_drawn, 1);
    EXPECT_EQ(clubs[0].away_drawn, 1);
    EXPECT_EQ(clubs[0].last_six[4], RESULT_WIN);  // the older result moved up one place
    EXPECT_EQ(clubs[0].last_six[5], RESULT_DRAW);
    EXPECT_EQ(clubs[0].standing_points, 3);
    EXPECT_EQ(clubs[1].standing_points, -1);

    book_match_result(1, 0, 0, 1, 3);
    EXPECT_EQ(clubs[0].league_points, 7);
    EXPECT_EQ(clubs[0].away_won, 1);
    EXPECT_EQ(clubs[1].home_lost, 1);
}

TEST_F(LeagueTables, CupMatchChangesFormButNotTheLeague) {
    book_match_result(2, 3, 0, 4, 0);
    const Club& h = clubs[2];
    const Club& a = clubs[3];
    EXPECT_EQ(h.matches_played, 1);
    EXPECT_EQ(a.matches_played, 1);
    EXPECT_EQ(h.league_matches_played, 0);
    EXPECT_EQ(a.league_points, 0);
    EXPECT_EQ(a.away_won, 0);
    EXPECT_EQ(a.away_goals_for, 0);
    EXPECT_EQ(h.home_goals_against, 0);
    EXPECT_EQ(h.last_six[5], RESULT_DEFEAT);
    EXPECT_EQ(a.last_six[5], RESULT_WIN);
    EXPECT_EQ(a.last_four_away[3], RESULT_WIN);
    EXPECT_EQ(a.standing_points, 2);
}

TEST_F(LeagueTables, LastSixKeepsOnlyTheNewestSix) {
    for (int i = 0; i < 7; ++i) book_match_result(0, 1, i == 0 ? 1 : 0, 0, 3);  // one win, then six draws
    for (uint8_t r : clubs[0].last_six) EXPECT_EQ(r, RESULT_DRAW);
    EXPECT_EQ(form_points(0), 6);
}

// Two clubs of one division with given league points and goals.
void set_standing(int club, int points, int scored, int conceded) {
    clubs[club].league_points = static_cast<uint8_t>(points);
    clubs[club].home_goals_for = static_cast<int16_t>(scored);
    clubs[club].home_goals_against = static_cast<int16_t>(conceded);
}

TEST_F(LeagueTables, TieBreakRules) {
    struct Case {
        int rule;
        int a_points, a_for, a_against;
        int b_points, b_for, b_against;
        bool b_above;
    };
    const Case cases[] = {
        {0, 10, 5, 5, 11, 0, 9, true},                                  // points first
        {0, 11, 0, 9, 10, 5, 5, false}, {0, 10, 8, 5, 10, 6, 2, true},  // goal difference 3 against 4
        {0, 10, 6, 3, 10, 8, 5, true},                                  // equal difference, more scored
        {0, 10, 8, 5, 10, 8, 5, false},                                 // all equal: stays
        {1, 10, 8, 5, 10, 9, 9, true},                                  // more scored wins in rule 1
        {1, 10, 8, 5, 10, 8, 4, true},                                  // as many scored, fewer conceded
        {1, 10, 8, 4, 10, 8, 5, false},
    };
    for (const Case& c : cases) {
        set_standing(0, c.a_points, c.a_for, c.a_against);
        set_standing(1, c.b_points, c.b_for, c.b_against);
        EXPECT_EQ(compare_table_rows(0, 1, c.rule), c.b_above)
            << "rule " << c.rule << " a " << c.a_points << "/" << c.a_for << "-" << c.a_against;
    }
    EXPECT_EQ(TIE_BREAK_RULES[0], 0);
    if (EDITION.id == EditionId::English) {
        EXPECT_EQ(TIE_BREAK_RULES[1], 1);
        EXPECT_EQ(TIE_BREAK_RULES[4], 0);
    }
}

TEST_F(LeagueTables, LevelClubsKeepTheirPreviousOrder) {
    const int d = 0;
    const int first = division_table[d][0];
    const int second = division_table[d][1];
    set_standing(second, 5, 3, 1);
    set_standing(first, 5, 3, 1);
    sort_division_tables();
    const int x = division_table[d][0];
    const int y = division_table[d][1];
    EXPECT_EQ(x, first);
    EXPECT_EQ(y, second);
    // Swap their places by a point, then level them again: the new order holds.
    clubs[second].league_points = 6;
    sort_division_tables();
    EXPECT_EQ(division_table[d][0], second);
    clubs[second].league_points = 5;
    sort_division_tables();
    EXPECT_EQ(division_table[d][0], second);
    EXPECT_EQ(division_table[d][1], first);
}

// The table sort against exchanging neighbours by comparing the clubs'
// figures pair by pair, both orders in one run of passes, over random
// standings full of level clubs and random starting orders. Every third
// trial draws the figures from the ends of their stored ranges (as a damaged
// or edited file may hold), where a packed sort key would first overflow,
// and every result group may hold bytes that are no result code.
TEST_F(LeagueTables, SortsAsComparingTheClubsFiguresPairByPair) {
    std::mt19937 rng(41);
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    constexpr int16_t EXTREME_GOALS[] = {INT16_MIN, INT16_MIN + 1, -1, 0, 1, INT16_MAX - 1, INT16_MAX};
    constexpr uint8_t EXTREME_POINTS[] = {0, 1, 254, 255};
    constexpr uint8_t RESULT_BYTES[] = {RESULT_NONE, RESULT_WIN, RESULT_DRAW, RESULT_DEFEAT, 4, 0x81, 0xFF};
    for (int trial = 0; trial < 300; ++trial) {
        const bool extreme = trial % 3 == 2;
        auto goals = [&](int small) {
            return extreme ? EXTREME_GOALS[below(static_cast<int>(std::size(EXTREME_GOALS)))]
                           : static_cast<int16_t>(below(small));
        };
        for (int c = 0; c < LEAGUE_CLUBS; ++c) {
            Club& club = clubs[c];
            club.league_points = extreme ? EXTREME_POINTS[below(static_cast<int>(std::size(EXTREME_POINTS)))]
                                         : static_cast<uint8_t>(below(5));
            club.home_goals_for = goals(4);
            club.away_goals_for = goals(3);
            club.home_goals_against = goals(4);
            club.away_goals_against = goals(3);
            for (uint8_t& r : club.last_six)
                r = RESULT_BYTES[below(extreme ? static_cast<int>(std::size(RESULT_BYTES)) : 4)];
        }
        for (int d = 0; d < DIVISIONS; ++d) {
            const int n = clubs_per_division[d];
            std::shuffle(division_table[d].begin(), division_table[d].begin() + n, rng);
            std::shuffle(form_table[d].begin(), form_table[d].begin() + n, rng);
        }
        DivisionTable table = division_table;
        FormTable form = form_table;
        for (int d = 0; d < DIVISIONS; ++d) {
            const int n = clubs_per_division[d];
            for (int j = 0; j + 1 < n; ++j) {
                bool changed = false;
                for (int l = 0; l + 1 < n - j; ++l) {
                    if (compare_table_rows(table[d][l], table[d][l + 1], TIE_BREAK_RULES[d])) {
                        std::swap(table[d][l], table[d][l + 1]);
                        changed = true;
                    }
                    if (compare_form_rows(form[d][l], form[d][l + 1])) {
                        std::swap(form[d][l], form[d][l + 1]);
                        changed = true;
                    }
                }
                if (!changed) break;
            }
        }
        sort_division_tables();
        ASSERT_EQ(division_table, table) << "trial " << trial;
        ASSERT_EQ(form_table, form) << "trial " << trial;
    }
}

// A table with an empty place (a damaged file) is sorted only above the
// first empty place of either order; the rows below it stay where they are.
TEST_F(LeagueTables, SortStopsAtTheFirstEmptyPlaceOfEitherOrder) {
    for (int empty_in_form = 0; empty_in_form < 2; ++empty_in_form) {
        SCOPED_TRACE(empty_in_form ? "empty place in the form order" : "empty place in the table");
        fill_division_tables();
        const int d = 0;
        const int n = clubs_per_division[d];
        ASSERT_GT(n, 8);
        // The last club best by both orders, the first worst.
        for (int place = 0; place < n; ++place) {
            const int c = division_table[d][place];
            set_standing(c, place, 0, 0);
            std::fill(std::begin(clubs[c].last_six), std::end(clubs[c].last_six),
                      static_cast<uint8_t>(place < n / 2 ? RESULT_DEFEAT : RESULT_WIN));
        }
        (empty_in_form ? form_table : division_table)[d][5] = -1;
        const DivisionTable table_before = division_table;
        const FormTable form_before = form_table;
        sort_division_tables();
        for (int place = 5; place < n; ++place) {
            EXPECT_EQ(division_table[d][place], table_before[d][place]) << "place " << place;
            EXPECT_EQ(form_table[d][place], form_before[d][place]) << "place " << place;
        }
        for (int place = 0; place < 5; ++place)
            EXPECT_EQ(division_table[d][place], table_before[d][4 - place]) << "place " << place;
        // Every form row above the empty place is as good as the others: their order holds.
        for (int place = 0; place < 5; ++place) EXPECT_EQ(form_table[d][place], form_before[d][place]);
    }
}

TEST_F(LeagueTables, PositionsOfLeagueAndPoolClubs) {
    for (int d = 0; d < DIVISIONS; ++d) {
        for (int place = 0; place < clubs_per_division[d]; ++place)
            EXPECT_EQ(find_league_position(division_table[d][place]), place);
    }
    EXPECT_EQ(find_league_position(LEAGUE_CLUBS), -1);
    EXPECT_EQ(find_league_position(ALL_CLUBS - 1), -1);
    EXPECT_EQ(find_league_position(-1), -1);
}

// The walk of all tables gives each club what a search of its own table
// gives, in a real world and in damaged ones: clubs listed twice, listed in
// another division's table, with a division out of range, and places
// holding pool clubs or nobody.
TEST_F(LeagueTables, AllPositionsAtOnceAreThoseOfASearchPerClub) {
    const auto expect_as_searched = [](int trial) {
        const LeaguePlaces places = find_league_positions();
        for (int c = 0; c < LEAGUE_CLUBS; ++c)
            ASSERT_EQ(places[static_cast<std::size_t>(c)], find_league_position(c))
                << "trial " << trial << " club " << c;
    };
    expect_as_searched(-1);
    std::mt19937 rng(7);
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int trial = 0; trial < 200; ++trial) {
        for (auto& row : division_table) {
            for (int8_t& place : row) {
                const int kind = below(4);
                place = static_cast<int8_t>(kind == 0   ? -1
                                            : kind == 1 ? LEAGUE_CLUBS + below(INT8_MAX + 1 - LEAGUE_CLUBS)
                                                        : below(LEAGUE_CLUBS));
            }
        }
        for (int c = 0; c < LEAGUE_CLUBS; ++c) clubs[c].division = static_cast<uint8_t>(below(DIVISIONS + 2));
        expect_as_searched(trial);
    }
}

// A whole season of random results, booked the way the day's play books
// them: every table ends sorted by its division's rule and every club has
// played its 2 x (clubs - 1) league matches.
TEST_F(LeagueTables, RandomSeasonEndsWithSortedTables) {
    RNG_STATE = 12345;
    manager_count = 1;
    manager_slots[0].club = division_table[0][0];
    for (int k = 0; k < LEAGUE_MATCH_DAYS; ++k) {
        for (int d = 0; d < DIVISIONS; ++d) {
            const FixtureRound* round = league_round_of_day(d, k);
            if (round == nullptr) continue;
            for (int j = 0; j < matches_per_round[d]; ++j) {
                const int gh = random_below(5);
                const int ga = random_below(4);
                book_match_result(round->pairs[j].home, round->pairs[j].away, gh, ga, LEAGUE_WIN_POINTS[d]);
                league_results_of_day[d][j] = static_cast<int16_t>(gh * 256 + ga);
            }
        }
        sort_division_tables();
        record_manager_league_positions(k);
    }
    for (int d = 0; d < DIVISIONS; ++d) {
        const int n = clubs_per_division[d];
        for (int place = 0; place + 1 < n; ++place) {
            EXPECT_FALSE(compare_table_rows(division_table[d][place], division_table[d][place + 1], TIE_BREAK_RULES[d]))
                << "division " << d << " place " << place;
            EXPECT_FALSE(compare_form_rows(form_table[d][place], form_table[d][place + 1]));
        }
        int points = 0;
        for (int place = 0; place < n; ++place) {
            const Club& c = clubs[division_table[d][place]];
            EXPECT_EQ(c.league_matches_played, 2 * (n - 1));
            EXPECT_EQ(c.home_won + c.home_drawn + c.home_lost, n - 1);
            points += c.league_points;
        }
        EXPECT_GT(points, 0);
    }
    // The manager's position after his division's last league match.
    const int club = manager_slots[0].club;
    const int last_match = 2 * (clubs_per_division[clubs[club].division] - 1) - 1;
    EXPECT_EQ(manager_slots[0].match_day_table[last_match], find_league_position(club));
}

}  // namespace
}  // namespace vlm2
