// The bank's rules and moves without its room: the greeting, the overdraft
// offer, the loan's capacity and payments, the arrow steps, and what each
// move does to the current manager's money when the bank says yes and when
// it refuses (a limit above the offer or below the overdraft in use, a loan
// whose payment passes the capacity, a repayment above the loan or the cash,
// a transfer of more than the account holds).
#include "season/bank_account.h"

#include <gtest/gtest.h>

#include <utility>

#include "records/calendar.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/world.h"
#include "season/weekly_update.h"

namespace vlm2 {
namespace {

TEST(BankRules, TheGreetingFollowsTheMoney) {
    constexpr int32_t S = 100'000;
    struct Case {
        int32_t cash, limit, loan, draw3, message;
    };
    for (const Case& c : {
             Case{200 * S + 1, 0, 0, 0, 595},
             Case{200 * S, 0, 0, 0, 589},  // exactly 200 x: the three-way draw
             Case{200 * S, 0, 0, 1, 590},
             Case{200 * S, 0, 0, 2, 594},
             Case{S, 0, 0, 2, 589},  // not above the scale: no draw
             Case{-5'000, 5'000, 1, 0, 593},
             Case{-5'001, 5'000, 0, 0, 592},
             Case{9'999, 0, 1, 0, 591},
             Case{10'000, 0, 1, 0, 589},
         }) {
        EXPECT_EQ(bank_greeting(c.cash, c.limit, c.loan, S, c.draw3), c.message)
            << c.cash << " cash, " << c.limit << " limit, " << c.loan << " loan, draw " << c.draw3;
    }
    EXPECT_FALSE(bank_greeting_draws(200 * S + 1, 0, 0, S));
    EXPECT_TRUE(bank_greeting_draws(200 * S, 0, 0, S));
    EXPECT_FALSE(bank_greeting_draws(200 * S, 1, 0, S));
}

TEST(BankRules, TheOverdraftOfferCountsTheFirstLossesAsAThousandInTheFirstFourWeeks) {
    const int32_t history[9] = {0, -5000, -5000, -5000, -5000, 10000, 10000, 10000, 10000};
    EXPECT_EQ(overdraft_offer(history, 27, 100'000), 38'000);
    EXPECT_EQ(overdraft_offer(history, 28, 100'000), 5'000);
    // Cut to two digits, and to 100 x the scale.
    const int32_t rich[9] = {0, 123'456, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(overdraft_offer(rich, 10, 100'000), 120'000);
    EXPECT_EQ(overdraft_offer(rich, 10, 1'234), 120'000);
    EXPECT_EQ(overdraft_offer(rich, 10, 1'000), 100'000);
    // Eight weeks near the top of the range do not wrap.
    const int32_t huge[9] = {0, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
    EXPECT_GT(overdraft_offer(huge, 40, 100'000'000), 0);
    EXPECT_GT(overdraft_offer(huge, 10, 100'000'000), 0);
}

TEST(BankRules, LoanCapacityAndPayments) {
    const int32_t net[9] = {0, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000};
    EXPECT_EQ(loan_capacity(net, 100'000), 30'000);
    EXPECT_EQ(loan_capacity(net, 6'000), 20'000);  // (30,000 / 100) x 30 = 9,000 above 6,000: (200) x 100
    const int32_t huge[9] = {0, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
    EXPECT_GT(loan_capacity(huge, INT32_MAX), 0);

    // 153,700 over a year at 10 %: 110 x (1,537 / 13) shown, (1,537 x 110) / 13 tested.
    EXPECT_EQ(loan_monthly_payment(153'700, 52, 10), 12'980);
    EXPECT_EQ(loan_check_payment(153'700, 52, 10), 13'005);
    EXPECT_EQ(loan_monthly_payment(99'000, 52, 10), 99'000 * 110 / 100 / 13);
    EXPECT_EQ(loan_check_payment(99'000, 52, 10), loan_monthly_payment(99'000, 52, 10));
    // A term of under four weeks is paid over one month, never divided by 0.
    EXPECT_EQ(loan_monthly_payment(50'000, 0, 10), 55'000);
    EXPECT_EQ(loan_check_payment(500'000, 3, 10), 550'000);
}

TEST(BankRules, ArrowStepsByReference) {
    for (const auto& [r, step] : std::initializer_list<std::pair<int64_t, int32_t>>{{0, 1},
                                                                                    {20, 1},
                                                                                    {21, 10},
                                                                                    {201, 100},
                                                                                    {2'001, 1'000},
                                                                                    {20'001, 10'000},
                                                                                    {200'001, 100'000},
                                                                                    {2'000'001, 1'000'000},
                                                                                    {20'000'001, 10'000'000},
                                                                                    {200'000'001, 100'000'000}})
        EXPECT_EQ(bank_arrow_step(r), step) << r;
}

class BankMoves : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        manager_count = 1;
        current_manager = 0;
        price_level = 100'000;
        base_interest_rate = 10;
        calendar.day = 40;
        ManagerSlot& ms = slot();
        ms.cash = 500'000;
        // Eight weeks of 10,000 earned and kept: an overdraft offer of 20,000
        // and a monthly repayment of up to 30,000.
        for (int w = 1; w <= 8; ++w) ms.income_history[w] = ms.net_history[w] = 10'000;
    }
    void TearDown() override { reset_world(); }
    static ManagerSlot& slot() { return manager_slots[0]; }
};

TEST_F(BankMoves, TheOverdraftLimitRisesToTheOfferAndFallsOnlyToTheOverdraftInUse) {
    ASSERT_EQ(current_overdraft_offer(), 20'000);
    struct Case {
        int32_t cash, limit;
        int64_t asked;
        OverdraftAnswer answer;
        int32_t limit_after;
    };
    const Case cases[] = {
        {500'000, 0, 20'000, OverdraftAnswer::Granted, 20'000},
        {500'000, 0, 20'001, OverdraftAnswer::AboveOffer, 0},
        {500'000, 2'000, 2'000, OverdraftAnswer::Unchanged, 2'000},
        {-3'000, 30'000, 3'000, OverdraftAnswer::Granted, 3'000},  // lowered to the overdraft in use
        {-3'000, 30'000, 2'999, OverdraftAnswer::BelowOverdraft, 30'000},
        {-3'000, 30'000, 25'000, OverdraftAnswer::Granted, 25'000},  // a cut above the offer is still a cut
        {-3'000, 30'000, 30'001, OverdraftAnswer::AboveOffer, 30'000},
        {500'000, 0, int64_t{5} * BANK_MOST_MONEY, OverdraftAnswer::AboveOffer, 0},
    };
    for (const Case& c : cases) {
        slot().cash = c.cash;
        slot().overdraft_limit = c.limit;
        const OverdraftMove m = set_overdraft(c.asked);
        EXPECT_EQ(m.answer, c.answer) << c.cash << " cash, " << c.limit << " limit, " << c.asked << " asked";
        EXPECT_EQ(m.limit, c.limit_after) << c.asked;
        EXPECT_EQ(slot().overdraft_limit, c.limit_after) << c.asked;
        EXPECT_EQ(slot().cash, c.cash) << "a limit moves no money";
    }
}

TEST_F(BankMoves, NoOverdraftOnAHistoryOfLosses) {
    for (int w = 1; w <= 8; ++w) slot().income_history[w] = -10'000;
    slot().overdraft_limit = 1'000;
    const OverdraftMove m = set_overdraft(0);
    EXPECT_EQ(m.answer, OverdraftAnswer::NoOverdraft);
    EXPECT_EQ(slot().overdraft_limit, 1'000);
}

TEST_F(BankMoves, ALoanIsPaidInWithinTheCapacityAndRefusedBeyondIt) {
    // 30,000 a month allowed; over a year at 10% that is a loan of about 354,000.
    const LoanAccount account = open_loan_account();
    ASSERT_TRUE(account.open);
    EXPECT_EQ(account.capacity, 30'000);
    EXPECT_TRUE(account.term_open);

    const LoanMove too_much = take_loan(400'000, 1);
    EXPECT_EQ(too_much.answer, LoanAnswer::PaymentTooHigh);
    EXPECT_EQ(slot().loan, 0);
    EXPECT_EQ(slot().loan_term, 0) << "a refused loan leaves no term behind";
    EXPECT_EQ(slot().cash, 500'000);

    const LoanMove two_years = take_loan(400'000, 2);
    EXPECT_EQ(two_years.answer, LoanAnswer::Borrowed);
    EXPECT_EQ(two_years.amount, 400'000);
    EXPECT_EQ(slot().loan, 400'000);
    EXPECT_EQ(slot().loan_term, 2 * BANK_WEEKS_PER_YEAR);
    EXPECT_EQ(slot().cash, 900'000);
    EXPECT_EQ(slot().ledger[ledger_slot_of_income(INCOME_BANK_LOAN)].week, 400'000);
    EXPECT_EQ(slot().net_history[0], 0) << "a loan is no income";

    // More on the same loan keeps its term, whatever years are asked: 500,000
    // more over the two years passes the capacity.
    EXPECT_FALSE(open_loan_account().term_open);
    EXPECT_EQ(take_loan(500'000, 9).answer, LoanAnswer::PaymentTooHigh);
    EXPECT_EQ(slot().loan_term, 2 * BANK_WEEKS_PER_YEAR);
    EXPECT_EQ(slot().loan, 400'000);
}

TEST_F(BankMoves, NoLoanWithoutIncomeOrIntoCashAtTheCap) {
    for (int w = 1; w <= 8; ++w) slot().net_history[w] = 300;  // 900 a month: under a thousand
    EXPECT_FALSE(open_loan_account().open);
    for (int w = 1; w <= 8; ++w) slot().net_history[w] = 10'000;
    slot().loan_week_counter = 7;
    EXPECT_TRUE(open_loan_account().open);
    EXPECT_EQ(slot().loan_week_counter, 0) << "a new loan's weeks start afresh";

    slot().cash = CASH_CAP - 1'000;
    const LoanMove m = take_loan(1'001, 1);
    EXPECT_EQ(m.answer, LoanAnswer::Refused);
    EXPECT_EQ(slot().loan, 0);
    EXPECT_EQ(slot().loan_term, 0);
    EXPECT_EQ(slot().cash, CASH_CAP - 1'000);
    EXPECT_EQ(take_loan(0, 0).answer, LoanAnswer::Nothing);
}

TEST_F(BankMoves, ARepaymentIsNeverMoreThanTheLoanAndNeedsTheCash) {
    struct Case {
        int32_t cash, limit, loan, asked;
        LoanAnswer answer;
        int32_t repaid;
    };
    const Case cases[] = {
        {500'000, 0, 70'000, 20'000, LoanAnswer::Repaid, 20'000},
        {500'000, 0, 70'000, 90'000, LoanAnswer::Repaid, 70'000},     // above the loan: the loan itself
        {10'000, 5'000, 70'000, 15'000, LoanAnswer::Repaid, 15'000},  // through the overdraft
        {10'000, 5'000, 70'000, 15'001, LoanAnswer::RepaymentNotCovered, 0},
        {500'000, 0, 0, 5'000, LoanAnswer::Repaid, 0},  // no loan: nothing to repay
    };
    for (const Case& c : cases) {
        reset_world();
        manager_count = 1;
        slot().cash = c.cash;
        slot().overdraft_limit = c.limit;
        slot().loan = c.loan;
        slot().loan_term = BANK_WEEKS_PER_YEAR;
        const LoanMove m = repay_loan(c.asked);
        EXPECT_EQ(m.answer, c.answer) << c.asked << " of " << c.loan;
        EXPECT_EQ(m.amount, c.repaid) << c.asked << " of " << c.loan;
        EXPECT_EQ(slot().loan, c.loan - c.repaid) << c.asked << " of " << c.loan;
        EXPECT_EQ(m.loan, slot().loan);
        EXPECT_EQ(slot().cash, c.cash - c.repaid) << c.asked << " of " << c.loan;
        EXPECT_EQ(slot().ledger[ledger_slot_of_expense(EXPENSE_LOAN_REPAYMENT)].week, c.repaid);
    }
}

TEST_F(BankMoves, TransfersMoveNoMoreThanTheAccountHolds) {
    struct Case {
        bool to_deposit;
        int32_t cash, limit, deposit, amount;
        bool done;
    };
    const Case cases[] = {
        {true, 10'000, 0, 0, 10'000, true},           {true, 10'000, 0, 0, 10'001, false},   // above the cash
        {true, 10'000, 5'000, 0, 15'000, true},                                              // the overdraft counts
        {false, 0, 0, 20'000, 20'000, true},          {false, 0, 0, 20'000, 20'001, false},  // above the deposit
        {false, CASH_CAP - 10, 0, 20'000, 11, false},                                        // the cap would swallow it
    };
    for (const Case& c : cases) {
        reset_world();
        manager_count = 1;
        slot().cash = c.cash;
        slot().overdraft_limit = c.limit;
        slot().deposit = c.deposit;
        const TransferMove m = c.to_deposit ? deposit(c.amount) : withdraw(c.amount);
        const int32_t moved = c.done ? c.amount : 0;
        const int32_t into_cash = c.to_deposit ? -moved : moved;
        EXPECT_EQ(m.done, c.done) << c.amount << (c.to_deposit ? " to deposit" : " to current");
        EXPECT_EQ(m.amount, moved) << c.amount;
        EXPECT_EQ(slot().cash, c.cash + into_cash) << c.amount;
        EXPECT_EQ(slot().deposit, c.deposit - into_cash) << c.amount;
        EXPECT_EQ(slot().net_history[0], 0) << "a transfer is no income";
    }
}

}  // namespace
}  // namespace vlm2
