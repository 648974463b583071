// The finance ledger: every movement of a human manager's money goes through
// `can_afford`, `pay_expense` and `receive_income`, which act on the current
// manager's slot, book the movement under its heading, keep the weekly
// histories and watch the overdraft. Computer clubs have no accounts: a caller
// that handles a club's money first finds its manager with
// `find_manager_of_club` and does nothing when that gives -1.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "records/ledger_records.h"
#include "records/manager_slot.h"

namespace vlm2 {

// Income categories.
inline constexpr int INCOME_GATE_RECEIPTS = 1;
inline constexpr int INCOME_TRANSFER_FEES = 2;
inline constexpr int INCOME_MERCHANDISE = 3;
inline constexpr int INCOME_SPONSORSHIP = 4;
inline constexpr int INCOME_BANK_LOAN = 5;
inline constexpr int INCOME_FROM_DEPOSIT = 6;
inline constexpr int INCOME_MISCELLANEOUS = 7;
inline constexpr int INCOME_CATERING = 8;
inline constexpr int INCOME_SEASON_TICKETS = 9;
inline constexpr int INCOME_FINES = 10;
inline constexpr int INCOME_ADVERTISING = 11;
inline constexpr int INCOME_TELEVISION = 12;

// Expense categories. Bit 0x80 may be set on an expense category; it is
// ignored.
inline constexpr int EXPENSE_PLAYER_WAGES = 1;
inline constexpr int EXPENSE_TRANSFER_FEES = 2;
inline constexpr int EXPENSE_MISCELLANEOUS = 3;
inline constexpr int EXPENSE_MERCHANDISE_COSTS = 4;
inline constexpr int EXPENSE_LOAN_REPAYMENT = 5;
inline constexpr int EXPENSE_GROUND_IMPROVEMENTS = 6;
inline constexpr int EXPENSE_TO_DEPOSIT = 7;
inline constexpr int EXPENSE_CATERING_COSTS = 8;
inline constexpr int EXPENSE_MISCELLANEOUS_OTHER = 9;  // booked with 3, but may be refused
inline constexpr int EXPENSE_PLAYER_BONUSES = 10;
inline constexpr int EXPENSE_OTHER_WAGES = 11;
inline constexpr int EXPENSE_INTEREST = 12;
inline constexpr int EXPENSE_CATEGORY_FLAG = 0x80;

// The 21 ledger slots, as the accounts screens head them.
enum LedgerSlotIndex : int {
    LEDGER_GATE_RECEIPTS = 0,
    LEDGER_PLAYER_WAGES = 1,
    LEDGER_TRANSFER_INCOME = 2,
    LEDGER_TRANSFER_EXPENDITURE = 3,
    LEDGER_MISC_EXPENDITURE = 4,
    LEDGER_MISC_INCOME = 5,
    LEDGER_MERCHANDISE_INCOME = 6,
    LEDGER_MERCHANDISE_COSTS = 7,
    LEDGER_CATERING_INCOME = 8,
    LEDGER_CATERING_COSTS = 9,
    LEDGER_LOAN_REPAYMENTS = 10,
    LEDGER_LOANS_TAKEN = 11,
    LEDGER_GROUND_IMPROVEMENTS = 12,
    LEDGER_SPONSORSHIP = 13,
    LEDGER_SEASON_TICKETS = 14,
    LEDGER_PLAYER_BONUSES = 15,
    LEDGER_FINES = 16,
    LEDGER_OTHER_WAGES = 17,
    LEDGER_ADVERTISING = 18,
    LEDGER_TV_APPEARANCES = 19,
    LEDGER_INTEREST = 20,
};
inline constexpr int NO_LEDGER_SLOT = -1;

// The slot a category books, NO_LEDGER_SLOT for the deposit moves and for
// numbers outside 1..12.
int ledger_slot_of_income(int category);
int ledger_slot_of_expense(int category);  // bit 0x80 ignored

// Cash is never raised past this; income is refused once it is reached.
inline constexpr int32_t CASH_CAP = 999'999'999;

// Messages the ledger queues.
inline constexpr int NOTICE_RICH = 626;
inline constexpr int NOTICE_NEAR_LIMIT = 726;
inline constexpr int NOTICE_OVERDRAWN = 728;
inline constexpr int NOTICE_BANKRUPTCY_COUNTDOWN = 730;  // parameter: weeks left
inline constexpr int STORY_SACKED_FOR_DEBT = 570;
inline constexpr int STORY_SACKED_FOR_DEBT_2 = 571;

// Bounds of the overdraft watch, on cash + overdraft limit.
inline constexpr int32_t OVERDRAFT_DANGER = -100'000;
inline constexpr int32_t OVERDRAFT_NEAR = 10'000;

// 1 when the current manager's cash + overdraft limit is at least `amount`,
// else 0. Changes nothing.
int can_afford(int32_t amount);

// Takes `amount` out of the current manager's cash under an expense category.
// 1 when paid; 0 when refused (cash + limit below the amount, for a category
// that may be refused), and then nothing changes. Wages, miscellaneous costs
// (3), merchandise costs, loan repayments, bonuses, other wages and interest
// are always paid. A payment also runs the overdraft watch, which warns and in
// the end has the manager sacked.
int pay_expense(int32_t amount, int category);

// Puts `amount` into the current manager's cash under an income category.
// Once cash has reached CASH_CAP it is set to CASH_CAP and nothing is booked.
void receive_income(int32_t amount, int category);

// Money the ledger booked but the cash could not keep, this season, per
// manager slot: what the cap cut off an income booked before (an income is
// booked in full even when it takes cash past the cap; the next one sets cash
// back to the cap), what the int32 range of the cash cut off a booking, and
// less what a season total could not hold past the int32 range (an income
// the total lost counts negative, an expense positive). So over a season,
// cash change = season income - season expenses - clipped. Kept
// while the program runs (it is not part of the saved game) and cleared with
// the season totals.
extern std::array<int64_t, MANAGER_SLOTS> cash_clipped;

// The manager slot (0..manager_count - 1) that runs the club, the first in
// slot order; -1 for a computer club. Inline: every valuation asks it.
inline int find_manager_of_club(int club) {
    const int count = std::clamp(manager_count, 0, MANAGER_SLOTS);
    for (int i = 0; i < count; ++i) {
        if (manager_slots[static_cast<std::size_t>(i)].club == club) return i;
    }
    return -1;
}

// True when an expense category (bit 0x80 ignored) is paid even past the
// overdraft limit.
bool is_always_paid(int category);

// The ledger's part of the calendar, for the current manager:
// the weekly update clears the week halves of the slots that are not match-day
// slots, shifts the three histories (entry 0 cleared) and clears the weekly
// overdraft and rich notices;
void start_ledger_week();
// the day advance clears the week halves of the match-day slots (gate,
// miscellaneous costs, merchandise, catering, season tickets);
void clear_match_day_ledger();
// the new season clears both halves of all 21 slots, the count of
// transfer-fee payments and the clipped money.
void clear_season_ledger();
// All managers' clipped money cleared (the world reset).
void reset_cash_clipped();

// Whether a slot keeps the week total of the last home match (cleared by the
// day advance, not by the weekly update).
bool is_match_day_ledger_slot(int slot);

}  // namespace vlm2
