// The bank, desk room 5: the current manager's balances, the bank's rates
// and the profit or loss of the week and the season, and four hot areas of
// the picture that open the loan, overdraft and deposit dialogs and the
// accounts. The dialogs run in the lower panel and talk through the bank
// manager's answer in the strip above it, worded in one of his two manners,
// drawn afresh each time the bank is entered from another room. All money
// moves through the ledger.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vlm2 {

// Room 5's set-up, run by the desk before each of its handlers.
void bank_setup();
// Room 5's handler, hotspot 0.
void bank_loop();

// The money dialogs, opened by the bank loop; each ends after one decision.
void overdraft_dialog();
void loan_dialog();
void transfer_dialog();

// The loan dialog's field click handler (the field's text, or none); true
// ends the field. The overdraft and transfer fields are number entries.
bool loan_click(const char* text);

// Back to a fresh run's state.
void reset_bank();

// ------------------------------------------------------------------ answers

// The bank's rules and the moves the dialogs make are the world's
// (season/bank_account.h); the room shows their answers.

// The bank manager's answers, in his two manners.
enum BankAnswer : int {
    ANSWER_NO_OVERDRAFT,
    ANSWER_OVERDRAFT_OFFER,
    ANSWER_BELOW_OVERDRAFT,
    ANSWER_LIMIT_GRANTED,
    ANSWER_ABOVE_OFFER,
    ANSWER_NO_LOAN,
    ANSWER_LOAN_OFFER,
    ANSWER_REPAYMENT_MADE,
    ANSWER_REPAYMENT_NOT_COVERED,
    ANSWER_PAYMENT_TOO_HIGH,
    ANSWER_TRANSFER_PROMPT,
    ANSWER_TO_DEPOSIT,
    ANSWER_DEPOSIT_REFUSED,
    ANSWER_TO_CURRENT,
    ANSWER_CURRENT_REFUSED,
    BANK_ANSWERS
};
// An answer's text in a manner, with the amount where it takes one.
std::string bank_answer_text(int answer, int manner, int32_t amount = 0);
// The manner of this visit (0 or 1).
int bank_manner();

}  // namespace vlm2
