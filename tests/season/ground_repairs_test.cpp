// The demand fax's repairs as the manager's money and ground see them: the
// bill from the upkeep figure (and the demand's text naming it), Pay within
// his money, up to his overdraft limit and past it (refused: no money taken,
// the wear cleared all the same), and Don't Pay passing over a stand that no
// longer stands.
#include "season/ground_repairs.h"

#include <gtest/gtest.h>

#include "club/crowds.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "season/message_texts.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

class GroundRepairs : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        manager_count = 1;
        current_manager = 0;
        ManagerSlot& s = slot();
        s.club = test::first_club_of_division(0);
        s.overdraft_limit = 0;
        s.news_count = 0;
        for (LedgerSlot& l : s.ledger) l = LedgerSlot{0, 0};
        for (BuildingEntry& b : s.buildings) b.wear = 77;
        for (BuildingEntry& b : s.fixed_structures) b.wear = 55;
    }
    static ManagerSlot& slot() { return manager_slots[0]; }
};

TEST_F(GroundRepairs, TheBillIsPaidWhenHisMoneyReachesItAndTheGroundIsMendedEitherWay) {
    struct Case {
        const char* what;
        int32_t upkeep, cash, limit;
        bool paid;
    };
    const Case cases[] = {
        {"within his cash", 20'000, 5'000'000, 0, true},
        {"up to his overdraft limit", 20'000, 10'000, 20'000, true},
        {"past his limit: refused", 20'000, 10'000, 19'999, false},
        {"an odd upkeep rounds down", 3, 100, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ManagerSlot& s = slot();
        s.upkeep_total = c.upkeep;
        s.cash = c.cash;
        s.overdraft_limit = c.limit;
        const int32_t bill = 3 * c.upkeep / 2;
        EXPECT_EQ(ground_repair_bill(), bill);
        // The demand names the bill beside the fine it carries.
        EXPECT_EQ(fax_text({FAX_REPAIR_DEMAND, 1'000, 0, 0}).args.at(1).value, 1'000 + bill);
        EXPECT_EQ(pay_ground_repairs(), c.paid);
        const int32_t taken = c.paid ? bill : 0;
        EXPECT_EQ(s.cash, c.cash - taken);
        EXPECT_EQ(s.ledger[LEDGER_GROUND_IMPROVEMENTS].week, taken);
        for (const BuildingEntry& b : s.buildings) EXPECT_EQ(b.wear, 0);
        for (const BuildingEntry& b : s.fixed_structures) EXPECT_EQ(b.wear, 0);
    }
}

TEST_F(GroundRepairs, DontPayClosesTheMostWornStandStillStanding) {
    ManagerSlot& s = slot();
    for (int k = 0; k < SIDE_STANDS; ++k) {
        s.stand_flags[k] = 2;
        s.stand_capacity[k] = 4'000;
        s.fixed_structures[k].wear = 100;
    }
    // The North stand the most worn but already down; the South one next.
    s.stand_capacity[0] = 0;
    s.fixed_structures[0].wear = 5'000;
    s.fixed_structures[1].wear = 900;
    const int32_t cash = s.cash;
    refuse_ground_repairs();
    EXPECT_EQ(s.stand_capacity[1], 0);
    EXPECT_EQ(s.stand_flags[1], 0);
    EXPECT_EQ(s.stand_capacity[2], 4'000);
    EXPECT_EQ(s.stand_capacity[3], 4'000);
    EXPECT_EQ(s.cash, cash);
    EXPECT_EQ(s.seat_kinds[SEAT_SEATING].capacity, 2 * 4'000);
    ASSERT_EQ(s.news_count, 1);
    EXPECT_EQ(s.news[0].story1, STORY_STAND_CLOSED);
}

}  // namespace
}  // namespace vlm2
