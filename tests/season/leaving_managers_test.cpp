// A leaving manager's club refilled from the free player records and his
// slot removed, as the desk and the season simulation both do it.
#include "season/leaving_managers.h"

#include <gtest/gtest.h>

#include "club/squad_membership.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "records/world.h"
#include "setup/history_files.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// Checks that a club gets its squad topped up from free player records, and that taking a manager
// out closes the gap in the arrays kept per manager. The tests work on global state: a world with
// 12 players per club is built before each one and reset after it. The generator gets a set seed
// and a constant time instead of the real clock, so the drawn ages and contracts do not depend on
// when the tests run.
TimeOfDay fixed_clock() { return TimeOfDay{1, 2, 3, 4}; }

class LeavingManagers : public ::testing::Test {
protected:
    void SetUp() override {
        made_ = test::build_test_world({.players_per_club = 12});
        seed_random(99, fixed_clock);
    }
    void TearDown() override { reset_world(); }
    int made_ = 0;
};

TEST_F(LeavingManagers, RefillTakesFreeRecordsFromTheFirstRealPlayerOn) {
    const int club = test::first_club_of_division(0);
    ASSERT_EQ(clubs[club].squad_size, 12);
    // The return value is the number of players added, so the new ones sit from squad place 12 up
    // to the target size.
    EXPECT_EQ(fill_squad_after_leaving(club), SQUAD_AFTER_LEAVING - 12);
    EXPECT_EQ(clubs[club].squad_size, SQUAD_AFTER_LEAVING);
    for (int s = 12; s < SQUAD_AFTER_LEAVING; ++s) {
        const int p = clubs[club].squad[s];
        EXPECT_GE(p, FIRST_REAL_PLAYER);
        // A player's club field is the club index plus one, which leaves 0 to mark a free record.
        EXPECT_EQ(players()[p].club, club + 1);
        EXPECT_GE(players()[p].age, 20);
        EXPECT_LE(players()[p].age, 25);
        EXPECT_GE(players()[p].contract_weeks, 42);
        EXPECT_LE(players()[p].contract_weeks, 52 * 3 - 10 + 19);
        EXPECT_NE(players()[p].surname[0], '\0');
    }
    // The line-up slots below the first real player are never taken.
    for (int i = 0; i < FIRST_REAL_PLAYER; ++i) EXPECT_EQ(players()[i].club, 0);
}

TEST_F(LeavingManagers, ClubOfReputationZeroStillGetsRealPlayers) {
    const int club = test::first_club_of_division(DIVISIONS - 1);
    clubs[club].reputation = 0;
    ASSERT_EQ(fill_squad_after_leaving(club), SQUAD_AFTER_LEAVING - 12);
    // The last squad place lies past the original 12, so this player's skills come from the
    // refill.
    const Player& p = players()[clubs[club].squad[SQUAD_AFTER_LEAVING - 1]];
    int total = 0;
    for (int k = 1; k <= 10; ++k) total += p.skill(k);
    EXPECT_GT(total, 0);
}

TEST_F(LeavingManagers, RefillStopsWhenNoRecordIsFree) {
    // Giving each free record a club number leaves nothing to take; the refill must then return 0
    // and not search on.
    for (int i = FIRST_REAL_PLAYER; i < PLAYERS; ++i)
        if (players()[i].club == 0) players()[i].club = static_cast<uint8_t>(LEAGUE_CLUBS + 1);
    const int club = test::first_club_of_division(0);
    EXPECT_EQ(fill_squad_after_leaving(club), 0);
    EXPECT_EQ(clubs[club].squad_size, 12);
}

TEST_F(LeavingManagers, RemovalMovesTheLaterManagersDown) {
    manager_count = 3;
    for (int m = 0; m < 3; ++m) {
        manager_slots[m].club = test::first_club_of_division(m);
        clubs[manager_slots[m].club].managed = 1;
        // Different marks per manager show whose data ends up where: after slot 1 goes, it must
        // hold the third manager's 12 and 102.
        managed_team_histories[m].position[0] = static_cast<uint8_t>(10 + m);
        cash_clipped[m] = 100 + m;
    }
    const int leaving_club = manager_slots[1].club;
    current_manager = 1;
    remove_manager(1);
    EXPECT_EQ(manager_count, 2);
    // The index stays at 1, which now means the manager who moved down, so he is not skipped.
    EXPECT_EQ(current_manager, 1);
    EXPECT_EQ(manager_slots[1].club, test::first_club_of_division(2));
    EXPECT_EQ(managed_team_histories[1].position[0], 12);
    EXPECT_EQ(cash_clipped[1], 102);
    EXPECT_EQ(manager_slots[2].club, 0);
    EXPECT_EQ(cash_clipped[2], 0);
    EXPECT_EQ(clubs[leaving_club].managed, 0);
    EXPECT_GE(clubs[leaving_club].squad_size, SQUAD_AFTER_LEAVING);

    // The last of the day leaving: the one before acts again.
    current_manager = 1;
    remove_manager(1);
    EXPECT_EQ(manager_count, 1);
    EXPECT_EQ(current_manager, 0);
}

}  // namespace
}  // namespace vlm2
