// vlm2-sim's managers: a manager's turn on a small world (the chairman's
// summons, the contracts he renews and lets run out, the players he buys or
// borrows when his squad is short), and seasons of eight managed clubs from
// the generated data, in which every managed club plays its league matches.
#include "sim_managers.h"

#include <gtest/gtest.h>

#include <string>

#include "club/manager_deals.h"
#include "club/squad_membership.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/world.h"
#include "season_sim.h"
#include "sim_run.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// One manager at a club of the third level with twenty players and money.
class ManagerTurnTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world({.players_per_club = 20});
        club = test::first_club_of_division(std::min(2, DIVISIONS - 1));
        manager_count = 1;
        current_manager = 0;
        manager_slots[0].club = club;
        manager_slots[0].cash = 50'000'000;
    }
    void TearDown() override { reset_world(); }

    Club& own() { return clubs[static_cast<std::size_t>(club)]; }
    Player& in_slot(int s) { return players()[static_cast<std::size_t>(own().squad[s])]; }
    // Lets the squad's last players go until `size` are left.
    void shrink_squad_to(int size) {
        while (own().squad_size > size) remove_from_club(own().squad[own().squad_size - 1]);
    }
    int other_club() const { return club + 1; }

    int club = 0;
    sim::ManagerDeeds deeds;
};

TEST_F(ManagerTurnTest, ASummonsIsAnsweredInTheChairmansOffice) {
    ManagerSlot& ms = manager_slots[0];
    ms.chairman_summons = 2;
    ms.chairman_matters[1] = 1;
    sim::manage_club_turn(deeds);
    EXPECT_EQ(ms.chairman_summons, 0);
    EXPECT_EQ(ms.chairman_matters[1], 0) << "the chairman spoke of the reason he summoned him";
    EXPECT_EQ(deeds.chairman_visits, 1);
}

TEST_F(ManagerTurnTest, KeptPlayersAreRenewedBeforeTheirContractsEndAndTheOthersLeftToRunOut) {
    for (int s = 0; s < own().squad_size; ++s) in_slot(s).contract_weeks = 200;
    struct Case {
        const char* what;
        int slot;
        uint8_t age;
        uint8_t morale;
        bool renewed;
    } cases[] = {
        {"a young player", 0, 24, 75, true},
        {"a player older than he keeps", 1, 35, 75, false},
        {"a player too unhappy to talk", 2, 24, 10, false},
    };
    for (const Case& c : cases) {
        in_slot(c.slot).age = c.age;
        in_slot(c.slot).morale = c.morale;
        in_slot(c.slot).wage = 5'000;  // above what his division pays: low morale ends the talks
        in_slot(c.slot).contract_weeks = 3;
    }
    // The first offer haggles; the next day he pays what the player asks.
    for (int day = 0; day < 3; ++day) sim::manage_club_turn(deeds);
    for (const Case& c : cases) {
        if (c.renewed)
            EXPECT_GE(in_slot(c.slot).contract_weeks, WEEKS_PER_CONTRACT_YEAR) << c.what;
        else
            EXPECT_EQ(in_slot(c.slot).contract_weeks, 3) << c.what;
    }
    EXPECT_EQ(deeds.renewals, 1);
}

TEST_F(ManagerTurnTest, AShortSquadIsMadeUpByBuyingOrElseBorrowing) {
    shrink_squad_to(13);
    const Club& seller = clubs[static_cast<std::size_t>(other_club())];
    const int listed = seller.squad[seller.squad_size - 1];
    const int on_loan_list = seller.squad[seller.squad_size - 2];
    add_to_transfer_list(listed);
    add_to_loan_list(on_loan_list);

    sim::manage_club_turn(deeds);
    EXPECT_EQ(players()[static_cast<std::size_t>(listed)].club_index(), club);
    EXPECT_EQ(players()[static_cast<std::size_t>(on_loan_list)].club_index(), club);
    EXPECT_EQ(players()[static_cast<std::size_t>(on_loan_list)].loan_owner, other_club());
    EXPECT_EQ(deeds.purchases, 1);
    EXPECT_EQ(deeds.loans, 1);
    EXPECT_EQ(own().squad_size, 15) << "nobody else was on the lists";
}

TEST_F(ManagerTurnTest, WithLittleMoneyHeBorrowsRatherThanBuys) {
    shrink_squad_to(13);
    manager_slots[0].cash = 30'000;  // a loan's wages, not a signing
    const Club& seller = clubs[static_cast<std::size_t>(other_club())];
    const int listed = seller.squad[seller.squad_size - 1];
    const int on_loan_list = seller.squad[seller.squad_size - 2];
    add_to_transfer_list(listed);
    add_to_loan_list(on_loan_list);

    sim::manage_club_turn(deeds);
    EXPECT_EQ(players()[static_cast<std::size_t>(listed)].club_index(), other_club());
    EXPECT_EQ(players()[static_cast<std::size_t>(on_loan_list)].club_index(), club);
    EXPECT_EQ(manager_slots[0].cash, 30'000);
}

TEST_F(ManagerTurnTest, WithoutMoneyHeFindsNobody) {
    shrink_squad_to(13);
    manager_slots[0].cash = 0;
    const Club& seller = clubs[static_cast<std::size_t>(other_club())];
    add_to_transfer_list(seller.squad[seller.squad_size - 1]);
    add_to_loan_list(seller.squad[seller.squad_size - 2]);
    sim::manage_club_turn(deeds);
    EXPECT_EQ(own().squad_size, 13);
}

// Eight managers over three seasons: no managed club forfeits a match or
// misses a league match, and none ends a season short of a squad.
TEST(SimManagers, EveryManagedClubPlaysItsLeagueSeason) {
    ASSERT_TRUE(sim_test::data_kit_built());
    sim::SimOptions options = sim_test::quiet_run(8, 3, 1);
    options.keep_managers = true;
    const sim::SimResult result = sim::run_simulation(options);
    ASSERT_NO_FATAL_FAILURE(sim_test::check_run(result));
    ASSERT_EQ(result.seasons_completed, 3);
    ASSERT_EQ(result.managed_seasons.size(), 24u);
    for (const sim::ManagedSeason& s : result.managed_seasons) {
        const std::string who = "manager " + std::to_string(s.manager + 1) + " in season " + std::to_string(s.season);
        EXPECT_EQ(s.forfeits, 0) << who;
        EXPECT_EQ(s.league_played, s.league_fixtures) << who;
        EXPECT_GT(s.league_fixtures, 0) << who;
        EXPECT_GE(s.squad, sim::MANAGED_SQUAD_MIN - 2) << who;
    }
}

}  // namespace
}  // namespace vlm2
