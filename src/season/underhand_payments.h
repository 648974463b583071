// The money of the underhand dealings, as the office telephone's dialogs
// move it for the current manager: an offer a computer club takes, an offer
// another manager takes, and a bet. The answers are those the dialogs show;
// the rules of the answers themselves are in underhand.h.
#pragma once

#include <cstdint>

namespace vlm2 {

// What came of an offer to a computer club.
enum class UnderhandOutcome : uint8_t {
    Paid,            // accepted and paid: the match is rigged, or the favour held
    CannotAfford,    // accepted, but the money was refused: nothing changed
    WantMore,        // "They want more."
    Refused,         // "They refuse to cooperate"
    RefusedInquiry,  // "They refuse to cooperate", and the inquiry's step was taken
};

// The offer of `amount` to a computer-run opponent to lose today's match
// (computer_rig_answer): accepted, the amount is paid under miscellaneous
// costs, which the cash and the overdraft limit must cover, and the opponent
// is rigged; refused by a club that takes no bribes, the rigging inquiry
// takes its step.
UnderhandOutcome offer_rig_to_computer(int opponent, int32_t amount);
// The bung of `amount` to a computer club (computer_bung_answer): accepted,
// it is paid as a rig is and the club's favour is the manager's; refused by
// a club that takes no bribes, the bungs inquiry takes its step.
UnderhandOutcome offer_bung_to_computer(int club, int32_t amount);

// An offer another manager agreed to: `amount` goes from the current
// manager's accounts (miscellaneous costs, which his money must cover) to
// the other's (miscellaneous income). False, and nothing moved, when the
// payment is refused.
bool pay_other_manager(int manager, int32_t amount);

// What came of a bet.
enum class BetOutcome : uint8_t {
    Placed,
    AlreadyPlaced,  // one bet a match day
    TooLarge,       // above bet_maximum()
    CannotAfford,   // the stake was refused: nothing changed
};
// The current manager's bet of `stake` on `outcome` of today's match (1 his
// club wins, 2 a draw, 3 his club loses) at the odds of `odds_row`: the
// stake is paid under miscellaneous costs, which his money must cover, and
// kept with the outcome and the odds for the day's settlement. A bet on his
// own club's defeat takes the betting inquiry's step.
BetOutcome place_bet(int32_t stake, int outcome, int odds_row);

}  // namespace vlm2
