// The world tables: reset, squad rebuild, and bounded reading of the
// fixed-width texts that come from files.
#include "season/world.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/fixed_text.h"
#include "season/club_records.h"
#include "season/manager_slot.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

TEST(World, ResetClearsEveryTable) {
    test::build_test_world();
    manager_count = 3;
    current_manager = 2;
    manager_slots[5].cash = 1234;
    reset_world();
    EXPECT_EQ(manager_count, 0);
    EXPECT_EQ(current_manager, 0);
    EXPECT_EQ(manager_slots[5].cash, 0);
    EXPECT_EQ(clubs[0].name[0], '\0');
    EXPECT_EQ(players()[FIRST_REAL_PLAYER].club, 0);
    EXPECT_EQ(players().size(), static_cast<std::size_t>(PLAYERS));
}

TEST(World, TestWorldFillsEveryLeagueClubInItsDivision) {
    const int made = test::build_test_world();
    EXPECT_EQ(made, LEAGUE_CLUBS * 16);
    for (int d = 0; d < DIVISIONS; ++d) {
        const int first = test::first_club_of_division(d);
        for (int i = 0; i < EDITION.division_sizes[d]; ++i) {
            const Club& c = clubs[first + i];
            EXPECT_EQ(c.division, d);
            EXPECT_EQ(c.squad_size, 16);
            EXPECT_GE(c.reputation, EDITION.reputation_low[d]);
            EXPECT_LE(c.reputation, EDITION.reputation_high[d]);
        }
    }
}

TEST(World, RebuildSquadsSkipsEmptyAndAbroadPlayersInAscendingOrder) {
    reset_world();
    std::span<Player> p = players();
    p[30].club = 5;   // club 4
    p[31].club = -3;  // abroad
    p[29].club = 5;
    p[40].club = 0;  // empty record
    p[35].club = 1;  // club 0
    rebuild_squads();
    ASSERT_EQ(clubs[4].squad_size, 2);
    EXPECT_EQ(clubs[4].squad[0], 29);
    EXPECT_EQ(clubs[4].squad[1], 30);
    EXPECT_EQ(clubs[0].squad_size, 1);
    EXPECT_EQ(clubs[0].squad[0], 35);
    int total = 0;
    for (const Club& c : clubs) total += c.squad_size;
    EXPECT_EQ(total, 3);
}

TEST(World, RebuildSquadsNeverOverrunsASquadOrTrustsABadClubNumber) {
    reset_world();
    std::span<Player> p = players();
    for (int i = 0; i < 40; ++i) p[FIRST_REAL_PLAYER + i].club = 1;
    p[200].club = ALL_CLUBS + 1;  // no such club
    rebuild_squads();
    EXPECT_EQ(clubs[0].squad_size, SQUAD_MAX);
    EXPECT_EQ(clubs[0].squad[SQUAD_MAX - 1], FIRST_REAL_PLAYER + SQUAD_MAX - 1);
}

TEST(FixedText, ReadsStopAtTheFieldEvenWithoutTerminator) {
    Club c{};
    std::memset(c.name, 'A', sizeof c.name);  // no NUL anywhere in the field
    c.manager_name[0] = 'Z';
    EXPECT_EQ(text_of(c.name).size(), sizeof c.name);
    EXPECT_EQ(text_of(c.name), std::string(20, 'A'));
    set_text(c.formation_name, "4 4 2 with a name far too long");
    EXPECT_EQ(text_of(c.formation_name).size(), sizeof c.formation_name - 1);
    EXPECT_EQ(c.formation_name[15], '\0');
}

TEST(FixedText, CaseInsensitiveComparison) {
    EXPECT_TRUE(same_text_ignoring_case("4 4 2", "4 4 2"));
    EXPECT_TRUE(same_text_ignoring_case("Sweeper", "SWEEPER"));
    EXPECT_FALSE(same_text_ignoring_case("Sweeper", "Sweepers"));
}

TEST(Referees, SeventeenDistinctNamesWithTheStrictnessTable) {
    const int16_t strictness[REFEREE_COUNT] = {16, 13, 11, 10, 8, 6, 5, 2, 0, -1, -3, -5, -6, -8, -10, -11, -13};
    for (int i = 0; i < REFEREE_COUNT; ++i) {
        EXPECT_EQ(REFEREES[i].strictness, strictness[i]) << i;
        EXPECT_EQ(REFEREES[i].reserved, 0);
        for (int j = 0; j < i; ++j) EXPECT_NE(text_of(REFEREES[i].name), text_of(REFEREES[j].name));
    }
}

TEST(ManagerScope, RestoresTheCurrentManager) {
    current_manager = 1;
    {
        CurrentManagerScope scope(4);
        EXPECT_EQ(&current_slot(), &manager_slots[4]);
    }
    EXPECT_EQ(current_manager, 1);
}

}  // namespace
}  // namespace vlm2
