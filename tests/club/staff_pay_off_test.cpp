// The pay-off of a staff contract ended early, as the manager's money sees
// it: booked under other wages, paid past his means into the overdraft (with
// the overdraft's notice when that goes deep), nothing for a contract with
// nothing owed.
#include "club/staff_pay_off.h"

#include <gtest/gtest.h>

#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

class StaffPayOff : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        RNG_STATE = 7;
        manager_count = 1;
        current_manager = 0;
        ManagerSlot& ms = manager_slots[0];
        ms.club = test::first_club_of_division(0);
        ms.overdraft_limit = 0;
        ms.overdraft_notice = 0;
        ms.overdraft_warnings = 0;
        ms.bankruptcy_countdown = 0;
        ms.notice_count = 0;
        for (LedgerSlot& l : ms.ledger) l = LedgerSlot{0, 0};
    }
    static StaffMember member(int32_t wage, int32_t weeks) {
        StaffMember m{};
        m.wage = wage;
        m.contract_weeks = weeks;
        return m;
    }
};

TEST_F(StaffPayOff, ThePayOffLeavesTheCashAndIsBookedAsOtherWages) {
    struct Case {
        const char* what;
        int32_t cash, limit, wage, weeks;
        int32_t paid, cash_after;
    };
    const Case cases[] = {
        {"within his money", 50'000, 0, 500, 60, 22'500, 27'500},
        {"past his money and limit: paid all the same", 1'000, 5'000, 500, 60, 22'500, -21'500},
        {"nothing owed", 1'000, 0, 500, 0, 0, 1'000},
        {"a contract run past its end", 1'000, 0, 500, -4, 0, 1'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ManagerSlot& ms = manager_slots[0];
        ms.cash = c.cash;
        ms.overdraft_limit = c.limit;
        EXPECT_EQ(pay_off_staff(member(c.wage, c.weeks)), c.paid);
        EXPECT_EQ(ms.cash, c.cash_after);
        EXPECT_EQ(ms.ledger[LEDGER_OTHER_WAGES].week, c.paid);
        EXPECT_EQ(ms.ledger[LEDGER_OTHER_WAGES].season, c.paid);
        EXPECT_EQ(ms.ledger[LEDGER_MISC_EXPENDITURE].week, 0);
    }
}

TEST_F(StaffPayOff, APayOffDeepIntoTheOverdraftBringsTheBanksNotice) {
    ManagerSlot& ms = manager_slots[0];
    ms.cash = -90'000;
    ms.overdraft_warnings = 1;  // warned once already: the notice comes for certain
    EXPECT_EQ(pay_off_staff(member(1'000, 40)), 30'000);
    EXPECT_EQ(ms.cash, -120'000);
    ASSERT_GE(ms.notice_count, 1);
    EXPECT_EQ(ms.notices[ms.notice_count - 1].number, NOTICE_OVERDRAWN);
}

}  // namespace
}  // namespace vlm2
