// The current manager's accounts at the bank: the greeting his money earns,
// the overdraft and loan the bank offers on his weekly history, and the five
// moves he can make there (a new overdraft limit, a loan, a repayment, a
// transfer to or from the deposit account). Each move returns what the bank
// answered and how much it moved; the bank's room shows the answer, and the
// season simulation's managers can make the same moves without it. All money
// goes through the ledger.
#pragma once

#include <cstdint>

namespace vlm2 {

// The most a bank amount can be: nine digits.
inline constexpr int32_t BANK_MOST_MONEY = 999'999'999;
inline constexpr int32_t BANK_WEEKS_PER_YEAR = 52;
// A loan needs the bank to allow at least this monthly repayment.
inline constexpr int32_t LOWEST_LOAN_CAPACITY = 1'000;
// A loan runs over at most this many years.
inline constexpr int32_t LONGEST_LOAN_YEARS = 9;

// The greeting message by the current manager's money, 589..595; `draw3`
// is the draw among 589, 590 and 594 when that case applies.
int32_t bank_greeting(int32_t cash, int32_t overdraft_limit, int32_t loan, int32_t scale, int32_t draw3);
// Whether the greeting's case draws among three messages.
bool bank_greeting_draws(int32_t cash, int32_t overdraft_limit, int32_t loan, int32_t scale);

// The largest overdraft the bank offers on the weekly income history
// (entry 0 the running week) on season day `day`.
int32_t overdraft_offer(const int32_t* income_history, int32_t day, int32_t scale);
// The largest monthly repayment the bank allows on the weekly net history.
int32_t loan_capacity(const int32_t* net_history, int32_t scale);
// The monthly payment of a loan over `weeks` at `rate` percent, as shown.
int64_t loan_monthly_payment(int64_t loan, int32_t weeks, int32_t rate);
// The payment the bank tests a new loan against (rounded differently).
int64_t loan_check_payment(int64_t loan, int32_t weeks, int32_t rate);
// The step of a money field's arrows for a reference amount.
int32_t bank_arrow_step(int64_t reference);

// The overdraft the bank offers the current manager today (0 or less: none).
int32_t current_overdraft_offer();

enum class OverdraftAnswer {
    NoOverdraft,     // the bank offers none: nothing asked
    Unchanged,       // the limit asked is the limit he has
    BelowOverdraft,  // lower than the overdraft he is using and than his limit
    Granted,         // the new limit applies from today
    AboveOffer,      // a rise above what the bank offers
};
struct OverdraftMove {
    OverdraftAnswer answer = OverdraftAnswer::NoOverdraft;
    int32_t limit = 0;  // the limit afterwards
};
// The current manager asks for `requested` (cut to nine digits) as his
// overdraft limit. A limit may always be lowered to the overdraft in use,
// and raised up to today's offer.
OverdraftMove set_overdraft(int64_t requested);

// What the bank offers the current manager when he opens his loan account.
struct LoanAccount {
    bool open = false;       // false: "a loan is not advisable": nothing offered
    int32_t capacity = 0;    // the largest monthly repayment allowed
    bool term_open = false;  // a new loan (or one saved without a term): its years are his to choose
};
// Opens the current manager's loan account. The bank offers a loan while
// he has one, or while it allows a repayment of at least a thousand that
// his present payment does not pass. Choosing a new loan's term starts its
// weeks afresh.
LoanAccount open_loan_account();

enum class LoanAnswer {
    Nothing,              // nothing to borrow and no term: no answer
    Borrowed,             // the loan is paid into the current account
    PaymentTooHigh,       // the monthly repayment would pass the capacity
    Refused,              // the cash or the loan would pass nine digits
    Repaid,               // the repayment is made
    RepaymentNotCovered,  // the cash and the overdraft do not cover it
};
struct LoanMove {
    LoanAnswer answer = LoanAnswer::Nothing;
    int32_t amount = 0;  // what was borrowed or repaid
    int32_t loan = 0;    // the loan afterwards
};
// The current manager borrows `amount` more. A new loan (or one saved
// without a term) runs over `years` (at least one); an existing one keeps
// its term. The new total's monthly payment is tested against the bank's
// capacity on his net history.
LoanMove take_loan(int32_t amount, int32_t years);
// The current manager repays `amount` of his loan, never more than the loan
// itself, out of his cash and overdraft.
LoanMove repay_loan(int32_t amount);

struct TransferMove {
    bool done = false;   // false: refused, nothing moved
    int32_t amount = 0;  // what moved
};
// Moves `amount` from the current account into the deposit account, within
// the cash and the overdraft.
TransferMove deposit(int32_t amount);
// Moves `amount` from the deposit account into the current account; refused
// when the deposit lacks it or the cash would pass its cap.
TransferMove withdraw(int32_t amount);

}  // namespace vlm2
