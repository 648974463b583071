// The current manager's accounts at the bank (see bank_account.h).
#include "season/bank_account.h"

#include <algorithm>
#include <limits>

#include "club/valuation.h"
#include "records/calendar.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/world.h"
#include "season/weekly_update.h"

namespace vlm2 {

// Works out the bank's greeting, its overdraft and loan terms, and the moves that change the
// current manager's accounts. The calculations take their figures as arguments and touch no state,
// while the moves read the manager's slot, the price level and the base interest rate. The
// overdraft and loan moves run their checks first and return an answer, leaving the accounts as
// they were on a refusal. Cash changes are handed to the ledger under a category; the overdraft
// limit and the loan are written here directly.
bool bank_greeting_draws(int32_t cash, int32_t overdraft_limit, int32_t loan, int32_t scale) {
    return !(int64_t{cash} > int64_t{200} * scale) && loan == 0 && overdraft_limit == 0 && cash > scale;
}

// The order of the tests decides the message: wealth first, then the three-way draw, then what is
// left of cash plus overdraft limit. With a headroom of exactly 0, a manager with a loan gets 593
// and one without gets 591.
int32_t bank_greeting(int32_t cash, int32_t overdraft_limit, int32_t loan, int32_t scale, int32_t draw3) {
    if (int64_t{cash} > int64_t{200} * scale) return 595;
    if (bank_greeting_draws(cash, overdraft_limit, loan, scale)) return draw3 == 0 ? 589 : draw3 == 1 ? 590 : 594;
    const int64_t headroom = int64_t{cash} + overdraft_limit;
    if (loan != 0 && headroom <= 0) return 593;
    if (headroom < 0) return 592;
    if (headroom < 10'000) return 591;
    return 589;
}

namespace {

// Clamps instead of wrapping, so a huge 64-bit sum ends at the int32 limit with its sign kept.
int32_t to_money(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The bank's offers: two significant digits.
int32_t two_digits(int64_t v) { return truncate_to_digits(to_money(v), 2); }

// A term's months, never 0: a loan without a term is paid over one month.
int64_t months_of(int32_t weeks) { return std::max<int64_t>(static_cast<uint32_t>(weeks) / 4, 1); }

}  // namespace

int32_t overdraft_offer(const int32_t* income_history, int32_t day, int32_t scale) {
    // Eight weeks summed wide, so that no history can wrap the offer.
    int64_t sum = 0;
    // In the first four weeks the sum is not scaled down, and up to three negative weeks count as
    // 1000 each. Eight weeks of 10,000 give 80,000 here but 20,000 from day 28 on.
    if (day < 28) {
        int replaced = 0;
        for (int w = 1; w <= 8; ++w) {
            const int32_t v = income_history[w];
            if (v < 0 && replaced < 3) {
                ++replaced;
                sum += 1000;
            } else {
                sum += v;
            }
        }
    } else {
        for (int w = 1; w <= 8; ++w) sum += income_history[w];
        sum = sum / 8 * 2;
    }
    // A negative sum passes through as a negative offer, which set_overdraft() reads as no
    // overdraft.
    int32_t offer = two_digits(sum);
    if (int64_t{offer} > int64_t{100} * scale) offer = two_digits(int64_t{100} * scale);
    return offer;
}

int32_t loan_capacity(const int32_t* net_history, int32_t scale) {
    int64_t sum = 0;
    for (int w = 1; w <= 8; ++w) sum += net_history[w];
    // Three average weeks of net income: eight weeks of 1,000 allow 3,000 a month.
    int32_t k = two_digits(sum / 8 * 3);
    // Caps the repayment near scale * 100 / 30. At a scale of 100,000, 340,000 fails the test
    // (3,400 * 30 = 102,000) and becomes 330,000.
    if (int64_t{k / 100} * 30 > scale) k = two_digits(int64_t{scale / 30} * 100);
    return k;
}

int64_t loan_monthly_payment(int64_t loan, int32_t weeks, int32_t rate) {
    const int64_t m = months_of(weeks);
    // Small loans multiply before dividing to keep their precision; larger ones lose the remainder
    // earlier. At 10 percent over 104 weeks (26 months), 500,000 gives 5,000 / 26 = 192, times 110
    // = 21,120, where loan_check_payment() gives 21,153.
    if (loan < 100'000) return loan * (rate + 100) / 100 / m;
    return (rate + 100) * (loan / 100 / m);
}

int64_t loan_check_payment(int64_t loan, int32_t weeks, int32_t rate) {
    if (loan < 100'000) return loan_monthly_payment(loan, weeks, rate);
    return loan / 100 * (rate + 100) / months_of(weeks);
}

// The bounds are strict: 2,000 steps by 100 and 2,001 by 1,000.
int32_t bank_arrow_step(int64_t r) {
    if (r > 200'000'000) return 100'000'000;
    if (r > 20'000'000) return 10'000'000;
    if (r > 2'000'000) return 1'000'000;
    if (r > 200'000) return 100'000;
    if (r > 20'000) return 10'000;
    if (r > 2'000) return 1'000;
    if (r > 200) return 100;
    if (r > 20) return 10;
    return 1;
}

int32_t current_overdraft_offer() { return overdraft_offer(current_slot().income_history, calendar.day, price_level); }

OverdraftMove set_overdraft(int64_t requested) {
    ManagerSlot& ms = current_slot();
    const int32_t offer = current_overdraft_offer();
    if (offer <= 0) return {OverdraftAnswer::NoOverdraft, ms.overdraft_limit};
    const int64_t n = std::min<int64_t>(requested, BANK_MOST_MONEY);
    if (n == ms.overdraft_limit) return {OverdraftAnswer::Unchanged, ms.overdraft_limit};
    // With cash at -5,000 and a limit of 8,000, asking for 3,000 is turned down because 5,000 is
    // already in use.
    if (n < -int64_t{ms.cash} && n < ms.overdraft_limit) return {OverdraftAnswer::BelowOverdraft, ms.overdraft_limit};
    // Lowering is granted even above today's offer: with an offer of 10,000, a limit of 30,000 can
    // drop to 20,000.
    if (n <= offer || n < ms.overdraft_limit) {
        ms.overdraft_limit = static_cast<int32_t>(n);
        return {OverdraftAnswer::Granted, ms.overdraft_limit};
    }
    return {OverdraftAnswer::AboveOffer, ms.overdraft_limit};
}

LoanAccount open_loan_account() {
    ManagerSlot& ms = current_slot();
    LoanAccount account;
    account.capacity = loan_capacity(ms.net_history, price_level);
    const int64_t present =
        ms.loan != 0 && ms.loan_term != 0 ? loan_monthly_payment(ms.loan, ms.loan_term, base_interest_rate) : 0;
    account.open = (account.capacity >= LOWEST_LOAN_CAPACITY && present <= account.capacity) || ms.loan != 0;
    if (!account.open) return account;
    account.term_open = ms.loan == 0 || ms.loan_term == 0;
    // Opening the account already restarts the week count, before any loan is taken.
    if (account.term_open) ms.loan_week_counter = 0;
    return account;
}

LoanMove take_loan(int32_t amount, int32_t years) {
    ManagerSlot& ms = current_slot();
    if (years == 0 && ms.loan == 0) return {LoanAnswer::Nothing, 0, ms.loan};
    // A new loan, or one saved without a term, runs over the years asked.
    const bool new_term = ms.loan == 0 || ms.loan_term == 0;
    const int32_t old_term = ms.loan_term;
    // The term is written before the test because the payment check reads it from the slot; both
    // refusals below put the old one back.
    if (new_term) ms.loan_term = std::max(years, 1) * BANK_WEEKS_PER_YEAR;
    const int64_t total = int64_t{ms.loan} + amount;
    const int32_t capacity = loan_capacity(ms.net_history, price_level);
    // The whole debt is tested, not just the new amount.
    if (loan_check_payment(total, ms.loan_term, base_interest_rate) > capacity) {
        if (new_term) ms.loan_term = old_term;
        return {LoanAnswer::PaymentTooHigh, 0, ms.loan};
    }
    // Cash at the cap takes no more: the debt would grow with nothing paid in.
    if (int64_t{ms.cash} + amount > CASH_CAP || total > BANK_MOST_MONEY) {
        if (new_term) ms.loan_term = old_term;
        return {LoanAnswer::Refused, 0, ms.loan};
    }
    ms.loan = static_cast<int32_t>(total);
    receive_income(amount, INCOME_BANK_LOAN);
    return {LoanAnswer::Borrowed, amount, ms.loan};
}

LoanMove repay_loan(int32_t amount) {
    ManagerSlot& ms = current_slot();
    // Caps the repayment at the debt, and a negative loan counts as 0.
    const int32_t repay = std::min(amount, std::max(ms.loan, 0));
    if (int64_t{repay} > int64_t{ms.cash} + ms.overdraft_limit) return {LoanAnswer::RepaymentNotCovered, 0, ms.loan};
    pay_expense(repay, EXPENSE_LOAN_REPAYMENT);
    ms.loan -= repay;
    return {LoanAnswer::Repaid, repay, ms.loan};
}

TransferMove deposit(int32_t amount) {
    if (!pay_expense(amount, EXPENSE_TO_DEPOSIT)) return {false, 0};
    return {true, amount};
}

TransferMove withdraw(int32_t amount) {
    const ManagerSlot& ms = current_slot();
    // A move the cash cap would swallow is refused rather than lost.
    if (amount > ms.deposit || int64_t{ms.cash} + amount > CASH_CAP) return {false, 0};
    receive_income(amount, INCOME_FROM_DEPOSIT);
    return {true, amount};
}

}  // namespace vlm2
