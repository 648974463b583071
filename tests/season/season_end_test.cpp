// The season's close on the test world in every edition: retirements and
// the season's best players, a promoted manager's story and salary, and a
// relegated manager's division into the new season (the English moves and
// European places are in season_end_e_test.cpp).
#include "season/season_end.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "club/commercial_income.h"
#include "club/squad_membership.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/cups.h"
#include "season/new_game.h"
#include "season/new_season.h"
#include "season_end_fixture.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

using test::SeasonEnd;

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

// The manager of the top division's last club goes down with it: at the new
// season his running costs and (the commercial option off) his seat prices
// are those of a manager whose club was in the lower division all along.
TEST_F(SeasonEnd, ARelegatedManagersDivisionFollowsHisClubIntoTheNewSeason) {
    const int relegated = division_table[0][static_cast<std::size_t>(clubs_per_division[0] - 1)];
    const int stayer = division_table[1][static_cast<std::size_t>(clubs_per_division[1] / 2)];
    manager_count = 2;
    for (int m = 0; m < 2; ++m) {
        ManagerSlot& ms = manager_slots[m];
        ms.club = m == 0 ? relegated : stayer;
        ms.division = clubs[ms.club].division;
        clubs[ms.club].managed = 1;
        ms.buildings_per_kind[2] = 6;
    }
    ASSERT_EQ(manager_slots[0].division, 0);
    ASSERT_EQ(manager_slots[1].division, 1);
    commercial_game_option = 0;
    end_season();
    ASSERT_EQ(clubs[relegated].division, 1);
    ASSERT_EQ(clubs[stayer].division, 1);
    EXPECT_EQ(manager_slots[0].division, 1);

    start_new_season();
    const ManagerSlot &down = manager_slots[0], &there = manager_slots[1];
    EXPECT_NE(there.yearly_misc_figure, 0);
    EXPECT_EQ(down.yearly_misc_figure, there.yearly_misc_figure);
    for (int k = 0; k < SEAT_KINDS; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(down.seat_kinds[k].league_price, there.seat_kinds[k].league_price);
        EXPECT_EQ(down.seat_kinds[k].season_price, there.seat_kinds[k].season_price);
    }
}

}  // namespace
}  // namespace vlm2
