// The finance ledger: refusals, booking, the histories, the cap, the deposit
// and the overdraft watch, on the current manager's slot.
#include "records/ledger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"
#include "records/world.h"

namespace vlm2 {
namespace {

// Exercises payments and income on one manager's slot and checks the cash, ledger figures,
// histories and notices that follow. The ledger functions take no manager argument and work on the
// current one, so the setup puts slot 0 in play and makes it current. Tests that run many cases
// call the setup again for each, because bookings and flags would otherwise carry over. The
// generator state is set by hand, as some notices and the sacking week depend on draws. Weekly
// behaviour needs the week to be started before its payments are made.
class LedgerTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        manager_count = 1;
        current_manager = 0;
        slot().club = 3;
        RNG_STATE = 12345;
    }
    static ManagerSlot& slot() { return manager_slots[0]; }
    // Copies the raw bytes of the slot, so that a comparison notices a change in any field,
    // including those a test does not name.
    static std::vector<unsigned char> bytes_of_slot() {
        const auto* p = reinterpret_cast<const unsigned char*>(&manager_slots[0]);
        return std::vector<unsigned char>(p, p + sizeof(ManagerSlot));
    }
};

TEST_F(LedgerTest, RefusalSparesOnlyTheAlwaysPaidCategories) {
    slot().cash = 100;
    EXPECT_EQ(can_afford(100), 1);
    EXPECT_EQ(can_afford(101), 0);
    slot().overdraft_limit = 50;
    // Cash and overdraft limit count together: 100 + 50 covers 150 but not 151.
    EXPECT_EQ(can_afford(150), 1);
    EXPECT_EQ(can_afford(151), 0);
    slot().overdraft_limit = 0;

    // The second round sets the flag on each category and expects the same outcome, so the flag
    // must not affect whether a payment is refused.
    for (int flag : {0, EXPENSE_CATEGORY_FLAG}) {
        for (int category = 1; category <= 12; ++category) {
            SetUp();
            slot().cash = 100;
            // Taken after the cash is set, so a refused payment has to leave exactly this state,
            // with no partial booking.
            const auto before = bytes_of_slot();
            const bool always = category == 1 || category == 3 || category == 4 || category == 5 || category == 10 ||
                                category == 11 || category == 12;
            // 500 against cash of 100 cannot be covered. The categories paid regardless take cash
            // to 100 - 500 = -400; the others return 0.
            const int paid = pay_expense(500, category | flag);
            EXPECT_EQ(paid, always ? 1 : 0) << "category " << (category | flag);
            if (always) {
                EXPECT_EQ(slot().cash, -400) << "category " << category;
            } else {
                EXPECT_EQ(bytes_of_slot(), before) << "a refused payment changed the slot, category " << category;
            }
        }
    }
}

TEST_F(LedgerTest, InterestIsChargedPastTheOverdraftLimit) {
    // Cash -50,000 against a limit of 40,000: both interest charges are paid.
    slot().cash = -50'000;
    slot().overdraft_limit = 40'000;
    EXPECT_EQ(pay_expense(92, EXPENSE_INTEREST), 1);
    EXPECT_EQ(pay_expense(32, EXPENSE_INTEREST), 1);
    EXPECT_EQ(slot().cash, -50'124);
    // Both charges add up in the same ledger slot: 92 + 32 = 124, which is also what the cash
    // lost.
    EXPECT_EQ(slot().ledger[LEDGER_INTEREST].week, 124);
}

TEST_F(LedgerTest, EveryCategoryBooksItsSlotAndItsHistories) {
    struct Case {
        bool income;
        int category;
        int slot;
        int income_history;  // sign of the change of each history
        int cash_flow;
        int net;
    };
    // Each row gives direction, category, ledger slot and the three signs. Income 2 moves only the
    // net history, and category 5 moves none in either direction. Expenses 3 and 9 share ledger
    // slot 4. The last row is category 2 with its top bit set, which must book just like plain 2.
    const Case cases[] = {
        {true, 1, 0, 1, 1, 1},      {true, 2, 2, 0, 0, 1},      {true, 3, 6, 1, 1, 1},      {true, 4, 13, 1, 1, 1},
        {true, 5, 11, 0, 0, 0},     {true, 7, 5, 1, 1, 1},      {true, 8, 8, 1, 1, 1},      {true, 9, 14, 1, 1, 1},
        {true, 10, 16, 1, 1, 1},    {true, 11, 18, 1, 1, 1},    {true, 12, 19, 1, 1, 1},    {false, 1, 1, 0, -1, -1},
        {false, 2, 3, 0, 0, -1},    {false, 3, 4, 0, -1, -1},   {false, 4, 7, 0, -1, -1},   {false, 5, 10, 0, 0, 0},
        {false, 6, 12, 0, -1, -1},  {false, 8, 9, 0, -1, -1},   {false, 9, 4, 0, -1, -1},   {false, 10, 15, 0, -1, -1},
        {false, 11, 17, 0, -1, -1}, {false, 12, 20, 0, -1, -1}, {false, 0x82, 3, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        // Enough cash that the categories which can be refused are paid as well.
        slot().cash = 1'000'000;
        constexpr int32_t AMOUNT = 700;
        if (c.income) {
            receive_income(AMOUNT, c.category);
        } else {
            ASSERT_EQ(pay_expense(AMOUNT, c.category), 1);
        }
        const std::string where = (c.income ? "income " : "expense ") + std::to_string(c.category);
        EXPECT_EQ(slot().cash, 1'000'000 + (c.income ? AMOUNT : -AMOUNT)) << where;
        // Checking all the slots, not just the expected one, also catches an amount booked twice
        // or in the wrong place.
        for (int s = 0; s < LEDGER_SLOTS; ++s) {
            const int32_t expected = s == c.slot ? AMOUNT : 0;
            EXPECT_EQ(slot().ledger[s].week, expected) << where << " slot " << s;
            EXPECT_EQ(slot().ledger[s].season, expected) << where << " slot " << s;
        }
        EXPECT_EQ(slot().income_history[0], c.income_history * AMOUNT) << where;
        EXPECT_EQ(slot().cash_flow_history[0], c.cash_flow * AMOUNT) << where;
        EXPECT_EQ(slot().net_history[0], c.net * AMOUNT) << where;
        // Only expense category 2 counts as a big spend, with or without the top bit; income
        // category 2 does not.
        EXPECT_EQ(slot().big_spends, !c.income && (c.category & 0x7F) == 2 ? 1 : 0) << where;
        EXPECT_EQ(slot().deposit, 0) << where;
    }
}

TEST_F(LedgerTest, DepositRoundTripLeavesEverythingAsBefore) {
    slot().cash = 500'000;
    const auto before = bytes_of_slot();
    ASSERT_EQ(pay_expense(1'000, EXPENSE_TO_DEPOSIT), 1);
    EXPECT_EQ(slot().deposit, 1'000);
    EXPECT_EQ(slot().cash, 499'000);
    receive_income(1'000, INCOME_FROM_DEPOSIT);
    // Equal bytes mean that the transfer back also undoes whatever the first one left in the
    // ledger and histories, not only cash and deposit.
    EXPECT_EQ(bytes_of_slot(), before);
}

TEST_F(LedgerTest, IncomeStopsAtTheCap) {
    slot().cash = 999'999'998;
    receive_income(10, INCOME_GATE_RECEIPTS);
    // The cap is tested against the cash held before the income. 999,999,998 is still below it, so
    // the full 10 is added and the cash may end above the cap.
    EXPECT_EQ(slot().cash, 1'000'000'008);
    EXPECT_EQ(slot().ledger[LEDGER_GATE_RECEIPTS].week, 10);
    receive_income(10, INCOME_GATE_RECEIPTS);
    EXPECT_EQ(slot().cash, CASH_CAP);
    // Now the cash starts above the cap, so it is cut back and the second 10 is not booked: the
    // week figure and the history stay at 10.
    EXPECT_EQ(slot().ledger[LEDGER_GATE_RECEIPTS].week, 10);
    EXPECT_EQ(slot().income_history[0], 10);
}

// The cap and the int32 range cut cash that the ledger booked; the clipped
// figure keeps the books square: cash change = income - expenses - clipped.
TEST_F(LedgerTest, ClippedMoneyKeepsTheBooksSquare) {
    struct Move {
        int32_t amount;
        bool income;
    };
    const std::vector<std::pair<int32_t, std::vector<Move>>> cases = {
        {999'999'998, {{10, true}, {10, true}}},                // past the cap, then cut back to it
        {999'999'990, {{5, true}, {700, false}, {10, true}}},   // below the cap again: nothing cut
        {999'999'000, {{2'000'000'000, true}, {1, true}}},      // the int32 range cuts the first
        {CASH_CAP, {{10, true}, {3, false}}},                   // refused at the cap: nothing booked
        {-2'000'000'000, {{500'000'000, false}, {100, true}}},  // an always-paid cost past int32
        {-1'500'000'000, {{1'000'000'000, true}, {1'000'000'000, true}, {1'200'000'000, true}}},  // season total full
        {500'000'000, {{1'500'000'000, false}, {1'000'000'000, false}}},  // expense total past int32
    };
    for (const auto& [start, moves] : cases) {
        SetUp();
        // The season totals and the clipped figure are cleared together, so that both cover the
        // same moves in the sum below.
        clear_season_ledger();
        slot().cash = start;
        slot().overdraft_limit = 0;
        for (const Move& m : moves) {
            if (m.income)
                receive_income(m.amount, INCOME_GATE_RECEIPTS);
            else
                ASSERT_EQ(pay_expense(m.amount, EXPENSE_PLAYER_WAGES), 1);  // always paid
        }
        // The sums need 64 bits: the last case takes cash from 500,000,000 to -2,000,000,000, a
        // change that does not fit in int32.
        const int64_t income = slot().ledger[LEDGER_GATE_RECEIPTS].season;
        const int64_t expense = slot().ledger[LEDGER_PLAYER_WAGES].season;
        EXPECT_EQ(int64_t{slot().cash} - start, income - expense - cash_clipped[0]) << "starting at " << start;
    }
    SetUp();
    slot().cash = 999'999'998;
    receive_income(10, INCOME_GATE_RECEIPTS);
    receive_income(10, INCOME_GATE_RECEIPTS);
    // Only the first 10 was booked, but cash rose by 1, from 999,999,998 to the cap of
    // 999,999,999. The other 9 is the clipped money.
    EXPECT_EQ(cash_clipped[0], 9);
    clear_season_ledger();
    EXPECT_EQ(cash_clipped[0], 0);
}

TEST_F(LedgerTest, RichNoticeIsDrawnOnceAWeek) {
    for (int32_t seed = 1; seed <= 40; ++seed) {
        SetUp();
        slot().cash = 4'000'000;
        RNG_STATE = seed;
        // Makes the same draw from the same seed to learn what the ledger will get, then the state
        // is set back so that the income draws it afresh.
        const bool expect_notice = random_below(8) == 1;
        RNG_STATE = seed;
        receive_income(1, INCOME_MISCELLANEOUS);
        // The flag is set whether or not the draw produced a notice; it records that this week's
        // draw has been made.
        EXPECT_EQ(slot().rich_notice, 1);
        EXPECT_EQ(slot().notice_count, expect_notice ? 1 : 0) << "seed " << seed;
        if (expect_notice) {
            EXPECT_EQ(slot().notices[0].number, NOTICE_RICH);
        }
        const int32_t state = RNG_STATE;
        receive_income(1, INCOME_MISCELLANEOUS);  // already drawn this week: no draw
        EXPECT_EQ(RNG_STATE, state);
    }
}

// One week of the overdraft watch: the weekly update, then a wage payment
// deep below the limit. Returns true when the manager was sacked.
bool deep_overdraft_week() {
    // Without the weekly update the payments would fall in the same week, and the warnings would
    // not move on.
    start_ledger_week();
    pay_expense(1'000, EXPENSE_PLAYER_WAGES);
    pay_expense(1'000, EXPENSE_PLAYER_WAGES);  // a second payment in the week changes nothing more
    return manager_slots[0].leaving != 0;
}

TEST_F(LedgerTest, OverdraftSackingComesInWeekSixToEight) {
    std::vector<int> sacking_weeks;
    for (int32_t seed = 1; seed <= 60; ++seed) {
        SetUp();
        RNG_STATE = seed;
        slot().cash = -200'000;
        int week = 0;
        // The body is skipped in the week of the sacking, so the count is one short when the loop
        // ends: a sacking in the sixth call leaves 5, and the increment after the loop makes it 6.
        // The bound of 20 ends the loop if no sacking comes, and the range check then fails.
        while (week < 20 && !deep_overdraft_week()) {
            ++week;
            if (week <= 4) {
                EXPECT_EQ(slot().overdraft_warnings, week);
            }
            if (week == 2) {
                EXPECT_EQ(slot().notices[slot().notice_count - 1].number, NOTICE_OVERDRAWN);
            }
            if (week == 4) {
                const MessageItem& last = slot().notices[slot().notice_count - 1];
                EXPECT_EQ(last.number, NOTICE_BANKRUPTCY_COUNTDOWN);
                // The notice carries the countdown as it stands. A start of 2 to 4 in week 4 fits
                // a sacking in weeks 6 to 8.
                EXPECT_EQ(last.parameter, slot().bankruptcy_countdown);
                EXPECT_GE(last.parameter, 2);
                EXPECT_LE(last.parameter, 4);
            }
        }
        ++week;
        EXPECT_GE(week, 6) << "seed " << seed;
        EXPECT_LE(week, 8) << "seed " << seed;
        sacking_weeks.push_back(week);
        EXPECT_EQ(slot().news_count, 1);
        EXPECT_EQ(slot().news[0].story1, STORY_SACKED_FOR_DEBT);
        EXPECT_EQ(slot().news[0].story2, STORY_SACKED_FOR_DEBT_2);
        EXPECT_EQ(slot().news[0].story3, -1);
    }
    // All three weeks must turn up among the 60 seeds, so a countdown of fixed length would fail
    // here.
    for (int w : {6, 7, 8}) {
        EXPECT_NE(std::find(sacking_weeks.begin(), sacking_weeks.end(), w), sacking_weeks.end())
            << "no seed sacked in week " << w;
    }
}

TEST_F(LedgerTest, RecoveryAboveTheDangerLineResetsTheWatch) {
    slot().cash = -200'000;
    // Five weeks are enough to start the countdown, which comes in week 4, and still one short of
    // the earliest sacking.
    for (int week = 0; week < 5; ++week) deep_overdraft_week();
    ASSERT_NE(slot().bankruptcy_countdown, 0);
    start_ledger_week();
    slot().cash = 0;
    // The payment gives the watch a chance to see the restored cash. It leaves -10, so being
    // slightly below zero is not enough to keep the countdown going.
    pay_expense(10, EXPENSE_PLAYER_WAGES);
    EXPECT_EQ(slot().overdraft_warnings, 0);
    EXPECT_EQ(slot().bankruptcy_countdown, 0);
    EXPECT_EQ(slot().leaving, 0);
}

TEST_F(LedgerTest, NearTheLimitNoticeComesAtMostOnceAWeek) {
    int weeks_with_notice = 0;
    for (int week = 0; week < 30; ++week) {
        start_ledger_week();
        // Cash is put back each week, so the weeks start alike and the four payments only bring it
        // down to 4,996.
        slot().cash = 5'000;
        const int32_t before = slot().notice_count;
        for (int i = 0; i < 4; ++i) pay_expense(1, EXPENSE_PLAYER_WAGES);
        const int32_t queued = slot().notice_count - before;
        EXPECT_LE(queued, 1);
        if (queued == 1) {
            ++weeks_with_notice;
            EXPECT_EQ(slot().notices[slot().notice_count - 1].number, NOTICE_NEAR_LIMIT);
            EXPECT_EQ(slot().overdraft_notice, 1);
        }
        while (slot().notice_count > 0) {  // read the notices, so equal ones are queued again
            MessageItem item{};
            pop_notice(item);
        }
    }
    // With the same cash and payments each week, some weeks must bring the notice and some must
    // not, as it depends on a draw.
    EXPECT_GT(weeks_with_notice, 0);
    EXPECT_LT(weeks_with_notice, 30);
}

TEST_F(LedgerTest, WeekAndSeasonClearing) {
    // Distinct week and season figures per slot show which were cleared and which were left alone.
    for (int s = 0; s < LEDGER_SLOTS; ++s) slot().ledger[s] = LedgerSlot{s + 1, 100 + s};
    for (int w = 0; w < HISTORY_WEEKS; ++w) {
        slot().income_history[w] = w + 1;
        slot().cash_flow_history[w] = 10 * (w + 1);
        slot().net_history[w] = 100 * (w + 1);
    }
    slot().overdraft_notice = 1;
    slot().rich_notice = 1;
    start_ledger_week();
    // These slots keep their week figure through the weekly update; the match day clearing further
    // down empties them.
    const int kept_week[] = {0, 4, 6, 7, 8, 9, 14};
    for (int s = 0; s < LEDGER_SLOTS; ++s) {
        const bool kept = std::find(std::begin(kept_week), std::end(kept_week), s) != std::end(kept_week);
        EXPECT_EQ(slot().ledger[s].week, kept ? s + 1 : 0) << "slot " << s;
        EXPECT_EQ(slot().ledger[s].season, 100 + s);
    }
    EXPECT_EQ(slot().income_history[0], 0);
    // The histories move one place towards the older end and a zero enters at the front: the old
    // first entry, 1, is now at index 1, and the old eighth, 8, at index 8.
    EXPECT_EQ(slot().income_history[1], 1);
    EXPECT_EQ(slot().income_history[8], 8);
    EXPECT_EQ(slot().net_history[8], 800);
    EXPECT_EQ(slot().cash_flow_history[2], 20);
    EXPECT_EQ(slot().overdraft_notice, 0);
    EXPECT_EQ(slot().rich_notice, 0);

    clear_match_day_ledger();
    for (int s : kept_week) EXPECT_EQ(slot().ledger[s].week, 0);
    slot().big_spends = 3;
    clear_season_ledger();
    for (int s = 0; s < LEDGER_SLOTS; ++s) EXPECT_EQ(slot().ledger[s].season, 0);
    EXPECT_EQ(slot().big_spends, 0);
}

TEST_F(LedgerTest, FindManagerOfClubTakesTheFirstSlotInPlay) {
    manager_count = 3;
    manager_slots[0].club = 5;
    manager_slots[1].club = 9;
    manager_slots[2].club = 5;
    manager_slots[3].club = 7;  // beyond the managers in play
    // Slots 0 and 2 both hold club 5, and the lower index wins.
    EXPECT_EQ(find_manager_of_club(5), 0);
    EXPECT_EQ(find_manager_of_club(9), 1);
    // Slot 3 does hold club 7, but with three managers in play the search ends at slot 2.
    EXPECT_EQ(find_manager_of_club(7), -1);
    EXPECT_EQ(find_manager_of_club(-1), -1);
    // With no managers in play nothing is searched, even though slot 0 still holds club 5.
    manager_count = 0;
    EXPECT_EQ(find_manager_of_club(5), -1);
}

}  // namespace
}  // namespace vlm2
