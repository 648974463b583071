// The season's close on the test world: retirements and the season's best
// players, English promotion and relegation with the reputation steps and
// bounds (a place above the club count less six, the last five, loses a
// point), next season's European places, and
// a promoted manager's story and salary.
#include "season/season_end.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "club/squad_membership.h"
#include "season/calendar.h"
#include "season/club_records.h"
#include "season/cups.h"
#include "season/fixtures.h"
#include "season/league_tables.h"
#include "season/manager_slot.h"
#include "season/new_game.h"
#include "season/random.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

class SeasonEnd : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        RNG_STATE = 12345;
        fill_season_money_tables();
        fill_division_tables();
        for (int d = 0; d < DIVISIONS; ++d) clubs_per_division[d] = EDITION.division_sizes[d];
        european_qualifiers =
            EuropeanQualifiers{NO_CLUB, {NO_CLUB, NO_CLUB}, {NO_CLUB, NO_CLUB, NO_CLUB, NO_CLUB, NO_CLUB}};
        competition_winners = CompetitionWinners{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, {}};
        competition_winners.play_off_winners.fill(255);
    }
    static Player& player_of(int club, int slot) { return players()[clubs[club].squad[slot]]; }
};

TEST_F(SeasonEnd, PlayersOfFortyRetireAndOfThirtyFourNever) {
    const int club = test::first_club_of_division(1);
    manager_count = 1;
    manager_slots[0].club = club;
    const int old_index = clubs[club].squad[0], young_index = clubs[club].squad[1];
    players()[old_index].age = 40;
    players()[young_index].age = 34;
    for (int i = FIRST_REAL_PLAYER; i < PLAYERS; ++i)
        if (i != old_index && players()[i].age > 34) players()[i].age = 30;
    const int before = clubs[club].squad_size;
    retire_players();
    EXPECT_EQ(players()[old_index].club, 0);
    EXPECT_EQ(players()[young_index].club, club + 1);
    EXPECT_EQ(clubs[club].squad_size, before - 1);
    EXPECT_EQ(retired_players_counter, 1);
    ASSERT_EQ(manager_slots[0].retired_count, 1);
    EXPECT_EQ(manager_slots[0].retired_players[0], old_index);
}

TEST_F(SeasonEnd, PlayerOfTheYearNeedsSixteenAppearancesAndTheLowerIndexWinsTies) {
    const int top = test::first_club_of_division(0);
    Player& a = player_of(top, 3);
    Player& b = player_of(top, 4);
    Player& c = player_of(top, 5);
    a.appearances[STAT_TOTAL] = 15, a.man_of_match[STAT_TOTAL] = 9;  // too few games
    b.appearances[STAT_TOTAL] = 16, b.man_of_match[STAT_TOTAL] = 4;
    c.appearances[STAT_TOTAL] = 30, c.man_of_match[STAT_TOTAL] = 4;
    b.goals[STAT_TOTAL] = c.goals[STAT_TOTAL] = 12;
    // Goals in a lower division do not count.
    player_of(test::first_club_of_division(1), 0).goals[STAT_TOTAL] = 40;
    retire_players();
    EXPECT_EQ(player_of_the_year, clubs[top].squad[4]);
    EXPECT_EQ(top_scorer, clubs[top].squad[4]);
}

TEST_F(SeasonEnd, EnglishDivisionsKeepTheirSizesAndReputationsTheirBounds) {
    if (EDITION.id != EditionId::English) GTEST_SKIP();
    // Division 2's table in club order; its bottom four go down.
    const int first2 = test::first_club_of_division(2);
    for (int p = 0; p < 24; ++p) clubs[first2 + p].reputation = 6;
    const int relegated = division_table[2][23];
    clubs[relegated].reputation = 5;
    for (int d = 1; d < DIVISIONS; ++d)
        if (EDITION.play_off_clubs[d] == 4)
            competition_winners.play_off_winners[d] = static_cast<uint8_t>(division_table[d][4]);
    end_season();
    std::array<int, DIVISIONS> count{};
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        const Club& club = clubs[c];
        ++count[club.division];
        EXPECT_GE(club.reputation, EDITION.reputation_low[club.division]) << c;
        EXPECT_LE(club.reputation, EDITION.reputation_high[club.division]) << c;
    }
    for (int d = 0; d < DIVISIONS; ++d) EXPECT_EQ(count[d], EDITION.division_sizes[d]);
    // 5 - 2 - 1 (last five) = 2, held at division 3's lowest, 3.
    EXPECT_EQ(clubs[relegated].division, 3);
    EXPECT_EQ(clubs[relegated].reputation, 3);
    EXPECT_EQ(clubs[division_table[2][0]].division, 1);  // promoted
    EXPECT_EQ(clubs[division_table[2][4]].division, 1);  // play-off winner
    EXPECT_EQ(clubs[division_table[2][5]].division, 2);
    // Places 18 and 19 (0-based) of 24: a place above 24 - 6 = 18 loses a
    // point, so the 19th keeps his and the 20th loses one.
    EXPECT_EQ(clubs[division_table[2][18]].reputation, 6);
    EXPECT_EQ(clubs[division_table[2][19]].reputation, 5);
}

TEST_F(SeasonEnd, EuropeanPlacesPassOnToRunnersUpAndTheTable) {
    if (EDITION.id != EditionId::English) GTEST_SKIP();
    const auto& top = division_table[0];
    const int champion = top[0];
    competition_winners.national_cup_winner = champion;
    competition_winners.national_cup_runner_up = top[7];
    competition_winners.league_cup_winner = top[1];          // qualifies through the league
    competition_winners.uefa_cup_winner = LEAGUE_CLUBS + 3;  // a foreign club takes no place
    competition_winners.cup_winners_cup_winner = top[9];
    end_season();
    const EuropeanQualifiers& q = european_qualifiers;
    EXPECT_EQ(q.champion, champion);
    EXPECT_EQ(q.cup_winners[0], top[9]);
    EXPECT_EQ(q.cup_winners[1], top[7]);
    // The league cup winner gets no place of its own, so three clubs of the
    // table below the champion fill the UEFA places.
    EXPECT_EQ(q.uefa_places[0], top[1]);
    EXPECT_EQ(q.uefa_places[1], top[2]);
    EXPECT_EQ(q.uefa_places[2], top[3]);
    EXPECT_EQ(q.uefa_places[3], NO_CLUB);
    EXPECT_EQ(lacks_european_place(top[1]), 0);
    EXPECT_EQ(lacks_european_place(top[4]), 1);
}

TEST_F(SeasonEnd, PromotedManagerGetsHisStoryAndTheDivisionSalary) {
    const int club = test::first_club_of_division(1);
    manager_count = 1;
    manager_slots[0].club = club;
    manager_slots[0].salary = 1000;
    manager_slots[0].news_count = 0;
    calendar.season = 1;
    clubs[club].division = 0;
    report_manager_season_outcome(club);
    EXPECT_EQ(manager_slots[0].salary, manager_salary_by_division[0]);
    EXPECT_EQ(manager_slots[0].division, 0);
    ASSERT_EQ(manager_slots[0].news_count, 1);
    EXPECT_EQ(manager_slots[0].news[0].story1, STORY_PROMOTION);
    EXPECT_EQ(manager_slots[0].news[0].story2, 564);
    EXPECT_GE(manager_slots[0].news[0].story3, 566);
    EXPECT_LE(manager_slots[0].news[0].story3, 567);
    // Already above the division's salary: a 10 % rise.
    manager_slots[0].salary = 200000;
    report_manager_season_outcome(club);
    EXPECT_EQ(manager_slots[0].salary, 220000);
    // A club without a manager changes nothing.
    report_manager_season_outcome(club + 1);
    EXPECT_EQ(manager_slots[0].salary, 220000);
}

}  // namespace
}  // namespace vlm2
