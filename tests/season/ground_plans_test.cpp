// The ground's payments without the screens: a planned stand paid for and
// put under works, or refused with nothing paid when the money falls short;
// the buildings laid and the big spends they count; a demolition's fee; the
// repair bill of a worn ground.
#include "season/ground_plans.h"

#include <gtest/gtest.h>

#include <utility>

#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/world.h"
#include "season/ground_repairs.h"
#include "setup/ground_tiles.h"

namespace vlm2 {
namespace {

// Checks the ground payments against manager slot 0: money that suffices is taken whole and booked
// for the week under ground improvements, and a shortfall leaves cash and ledger as they were. The
// payment calls are given no manager, so the fixture makes slot 0 the current one over a freshly
// reset world. Tests that loop over cases run SetUp again on each pass, which keeps an earlier
// booking out of the next case's figures. The repair bill is only worked out, never paid here.
class GroundPayments : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        manager_count = 1;
        current_manager = 0;
    }
    void TearDown() override { reset_world(); }
    static ManagerSlot& slot() { return manager_slots[0]; }
    // An expense code is not itself a ledger index, so it goes through ledger_slot_of_expense
    // first.
    static int32_t improvements_booked() {
        return slot().ledger[ledger_slot_of_expense(EXPENSE_GROUND_IMPROVEMENTS)].week;
    }
};

TEST_F(GroundPayments, APlannedStandIsPaidAndPutUnderWorksOnlyWhenTheMoneyCoversIt) {
    const Stands before = read_stands(slot());
    // Only the north side departs from this copy, so works on the south side could only be a side
    // effect.
    Stands plan = before;
    step_stand_kind(plan[STAND_NORTH], before[STAND_NORTH], false, 1);
    // The expected cost and weeks come from the planning function, not from fixed numbers, so the
    // cases below follow the price table.
    const PlannedWork work = planned_work(plan[STAND_NORTH], before[STAND_NORTH], false, BASE_STADIUM_PRICES);
    ASSERT_GT(work.cost, 0);
    ASSERT_GT(work.weeks, 0);

    struct Case {
        int32_t cash, limit;
        bool paid;
    };
    // The bound is cash plus limit against cost: one unit short is refused, and an exact match is
    // enough.
    const Case cases[] = {
        {work.cost - 1, 0, false},
        {work.cost - 1, 1, true},  // the overdraft makes up the last unit
        {work.cost, 0, true},
    };
    for (const Case& c : cases) {
        SetUp();
        slot().cash = c.cash;
        slot().overdraft_limit = c.limit;
        // The plan has to be in the slot before paying, because the payment receives only the old
        // stands and the prices.
        write_stands(slot(), plan);
        const GroundPayment pay = pay_stand_improvements(before, BASE_STADIUM_PRICES);
        const StandState north = read_stands(slot())[STAND_NORTH];
        EXPECT_EQ(pay.paid, c.paid) << c.cash << " cash, " << c.limit << " limit";
        EXPECT_EQ(pay.amount, c.paid ? work.cost : 0) << c.cash;
        // In the overdraft case cash ends at -1, one unit below zero.
        EXPECT_EQ(slot().cash, c.paid ? c.cash - work.cost : c.cash) << c.cash;
        EXPECT_EQ(improvements_booked(), c.paid ? work.cost : 0) << c.cash;
        EXPECT_EQ((north.flags & STAND_WORKS) != 0, c.paid) << c.cash;
        EXPECT_EQ(north.works_weeks, c.paid ? work.weeks : 0) << c.cash;
        EXPECT_EQ(north.capacity, plan[STAND_NORTH].capacity) << "the plan itself stays";
        EXPECT_EQ(read_stands(slot())[STAND_SOUTH], before[STAND_SOUTH]) << "an unchanged side gets no works";
    }
}

TEST_F(GroundPayments, BuildingsArePaidInOneSumAndTheBigOnesCountAsBigSpends) {
    struct Case {
        int kind;
        int32_t count, price, cash;
        bool paid;
        int32_t big_spends;
    };
    // The last row's product is 3 x 2,147,483,647 = 6,442,450,941, more than 32 bits can hold.
    const Case cases[] = {
        {8, 2, 300'000, 600'000, true, 2},                  // two restaurants
        {4, 1, 300'000, 299'999, false, 0},                 // a large shop beyond the cash
        {1, 3, 10'000, 100'000, true, 0},                   // stalls are no big spending
        {TYPE_ROAD, 40, 100, 100'000, true, 0},             // a road by its tiles
        {TYPE_CAR_PARK, 3, INT32_MAX, CASH_CAP, false, 0},  // never wraps into a small sum
    };
    for (const Case& c : cases) {
        SetUp();
        StadiumPrices prices = BASE_STADIUM_PRICES;
        prices.buildings[static_cast<std::size_t>(c.kind)] = c.price;
        // One factor is widened before multiplying; widening the finished product would be too
        // late.
        const int64_t cost = int64_t{c.count} * c.price;
        EXPECT_EQ(buildings_cost(c.kind, c.count, prices), cost) << "kind " << c.kind;
        slot().cash = c.cash;
        const GroundPayment pay = pay_for_buildings(c.kind, c.count, prices);
        EXPECT_EQ(pay.paid, c.paid) << "kind " << c.kind;
        EXPECT_EQ(slot().cash, c.paid ? c.cash - cost : c.cash) << "kind " << c.kind;
        EXPECT_EQ(improvements_booked(), c.paid ? cost : 0) << "kind " << c.kind;
        EXPECT_EQ(slot().big_spends, c.big_spends) << "kind " << c.kind;
    }
}

TEST_F(GroundPayments, ADemolitionCostsItsFeeWhenThereIsMoneyAndNothingOtherwise) {
    // Exactly one fee in hand: the first demolition empties the cash and the second finds nothing.
    slot().cash = DEMOLITION_COST;
    EXPECT_TRUE(pay_for_demolition().paid);
    EXPECT_EQ(slot().cash, 0);
    EXPECT_EQ(improvements_booked(), DEMOLITION_COST);
    const GroundPayment refused = pay_for_demolition();
    EXPECT_FALSE(refused.paid);
    EXPECT_EQ(refused.amount, 0);
    EXPECT_EQ(slot().cash, 0);
}

TEST_F(GroundPayments, TheRepairBillIsHalfAgainTheUpkeep) {
    // The half is rounded down: 3 x 10,001 / 2 gives 15,001, and an upkeep of 1 gives 1. The first
    // pair spells out its type because the bare braces after it cannot supply one.
    for (const auto& [upkeep, bill] :
         {std::pair<int32_t, int32_t>{0, 0}, {1, 1}, {10'001, 15'001}, {80'000, 120'000}}) {
        slot().upkeep_total = upkeep;
        EXPECT_EQ(ground_repair_bill(), bill) << upkeep;
    }
}

}  // namespace
}  // namespace vlm2
