// Money rules with exact figures: the weekly upkeep of a stand by its box
// kind, the season's rise of merchandise base prices and transfer budgets, a
// computer home club's cup gate for the visiting manager, and the crowd
// trouble count starting each season from the first offence.
#include <gtest/gtest.h>

#include "club/commercial_income.h"
#include "club/crowds.h"
#include "club/transfer_market.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"
#include "records/world.h"
#include "season/cups.h"
#include "season/ground_prices.h"
#include "season/new_game.h"
#include "season/new_season.h"
#include "season/weekly_update.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

class MoneyRules : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        fill_season_money_tables();
        seed_random(2020, nullptr);
        manager_count = 1;
        current_manager = 0;
        club_ = test::first_club_of_division(0);
        ManagerSlot& ms = slot();
        ms.club = club_;
        ms.cash = 10'000'000;
        ms.offering_sponsor = NO_OFFER;
        for (auto& e : ms.staff_offers) e = -1;
        clubs[club_].managed = 1;
        calendar.season = 0;
        calendar.day = 70;
    }
    static ManagerSlot& slot() { return manager_slots[0]; }
    int club_ = 0;
};

// One standing stand of 2000 with boxes; a week's upkeep is
// age factor 1 x (base / 1000) x wear / 5000, and only luxury boxes (kind 2)
// count double.
TEST_F(MoneyRules, StandUpkeepByBoxKind) {
    ASSERT_EQ(stand_work_prices[0], 250000);
    ASSERT_EQ(box_prices[0], 500000);
    ASSERT_EQ(box_prices[1], 650000);
    struct Case {
        uint8_t kind, boxes;
        int64_t base;
    };
    const Case cases[] = {
        {1, 20, 250000 + 500000 / 4},                                    // standard boxes: the plain figure
        {2, 20, 250000 + 500000 / 4 * 2},                                // luxury: doubled
        {1, 10, 250000 + 650000 / 4},                                    // not 20 boxes: the second price
        {2, 10, 250000 + 650000 / 4 * 2}, {0, 10, 250000 + 650000 / 4},  // kind 0 (none) is never luxury
    };
    for (const Case& c : cases) {
        SetUp();
        ManagerSlot& ms = slot();
        clubs[club_].squad_size = 0;
        clubs[club_].reputation = 0;
        ms.upkeep_divisor = 0;  // nothing paid and the wear kept, so the figure can be read back
        ms.stand_capacity[0] = 2000;
        ms.stand_flags[0] = 0x11;  // terraces with boxes
        ms.box_kind[0] = c.kind;
        ms.box_count[0] = c.boxes;
        ms.fixed_structures[0].age_weeks = 0;
        ms.fixed_structures[0].wear = 5000;
        settle_manager_finances();
        const int64_t wear = ms.fixed_structures[0].wear;  // after this week's ageing
        EXPECT_EQ(ms.upkeep_total, c.base / 1000 * wear / 5000) << int{c.kind} << " " << int{c.boxes};
    }
}

TEST_F(MoneyRules, SeasonRiseOfMerchandiseAndTransferBudgets) {
    struct Case {
        int32_t before, after;
    };
    // x x 120 / 100, or x + 1 when that leaves it unchanged.
    for (const Case c : {Case{4, 5}, Case{0, 1}, Case{5, 6}, Case{10, 12}, Case{2499, 2998}}) {
        standard_item_prices[3] = c.before;
        raise_crowd_tables();
        EXPECT_EQ(standard_item_prices[3], c.after) << c.before;
    }
    // x / 100 x 108: the division first.
    for (const Case c : {Case{46664, 50328}, Case{99, 0}, Case{150, 108}, Case{10'000'000, 10'800'000}}) {
        transfer_budgets[0] = c.before;
        raise_transfer_budgets();
        EXPECT_EQ(transfer_budgets[0], c.after) << c.before;
    }
    reset_world();
}

// A cup match at a computer club: the visitor receives g / 2 spectators at
// 2p / 3, the price divided first (as the final's 3p / 4).
TEST_F(MoneyRules, ComputerHomeClubsCupGateIsHalfTheCrowdAtTwoThirdsOfThePrice) {
    const int home = test::first_club_of_division(0) + 5;
    ASSERT_LT(find_manager_of_club(home), 0);
    for (int32_t price : {10, 11, 13}) {
        SetUp();
        for (int32_t& p : standard_ticket_prices[static_cast<std::size_t>(clubs[home].division)]) p = price;
        slot().competition = 0;
        slot().stage = 3;
        const int32_t gate_before = slot().ledger[LEDGER_GATE_RECEIPTS].season;
        const int32_t crowd = settle_home_gate(home, club_);
        ASSERT_GT(crowd, 0);
        EXPECT_EQ(slot().ledger[LEDGER_GATE_RECEIPTS].season - gate_before, crowd / 2 * (2 * price / 3)) << price;
    }
}

// Two incidents last season leave the count at 2 (fines ten times larger);
// the season start clears it, so the next incident is a first offence.
TEST_F(MoneyRules, CrowdTroubleCountStartsEachSeasonAtZero) {
    european_qualifiers = first_season_entrants();
    calendar.season = -1;
    start_new_season();
    ManagerSlot& ms = slot();
    ms.crowd_trouble = 2;
    european_qualifiers = first_season_entrants();
    start_new_season();
    EXPECT_EQ(ms.crowd_trouble, 0);

    // A ground of 100 places for a top-division crowd: trouble sooner or later.
    for (int s = 0; s < STAND_POSITIONS; ++s) ms.stand_capacity[s] = 0;
    ms.stand_flags[0] = 0x01;
    ms.stand_capacity[0] = 100;
    sum_stadium_capacity();
    ms.competition = 255;
    ms.stage = 4;
    int32_t fine = -1;
    for (int match = 0; match < 40 && ms.crowd_trouble == 0; ++match) {
        ms.home_matches = 0;
        settle_home_gate(club_, test::first_club_of_division(0) + 1);
        for (NewsItem item{}; pop_news(item), item.story1 != -1;)
            if (item.story1 >= STORY_CROWD_TROUBLE && item.story1 <= STORY_CROWD_TROUBLE + 4) {
                EXPECT_EQ(item.story1, STORY_CROWD_TROUBLE);  // the first-offence story
                fine = item.story2_args[1] * 10000 + item.story2_args[2];
            }
    }
    ASSERT_EQ(ms.crowd_trouble, 1);
    EXPECT_EQ(fine, crowd_fines[static_cast<std::size_t>(clubs[club_].division)]);
}

}  // namespace
}  // namespace vlm2
