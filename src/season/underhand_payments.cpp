// The underhand dealings' money (see underhand_payments.h).
#include "season/underhand_payments.h"

#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "season/underhand.h"

namespace vlm2 {

namespace {

// The outcome number place_bet tests for; this is the one bet that also moves an inquiry.
constexpr int BET_ON_DEFEAT = 3;

// The payment of an accepted offer or a bet, which may be refused.
bool pay_underhand(int32_t amount) { return pay_expense(amount, EXPENSE_MISCELLANEOUS_OTHER) != 0; }

// Both callers deal with Accepted and RefusedInquiry first, so whatever is not WantMore here is a
// plain refusal.
UnderhandOutcome refused(DealAnswer answer) {
    return answer == DealAnswer::WantMore ? UnderhandOutcome::WantMore : UnderhandOutcome::Refused;
}

}  // namespace

UnderhandOutcome offer_rig_to_computer(int opponent, int32_t amount) {
    const DealAnswer answer = computer_rig_answer(current_slot().club, opponent, amount);
    if (answer == DealAnswer::RefusedInquiry) {
        underhand_inquiry(InquiryTrack::Rigging, amount, opponent);
        return UnderhandOutcome::RefusedInquiry;
    }
    if (answer != DealAnswer::Accepted) return refused(answer);
    // The money goes first and the mark second: when the payment is refused the opponent stays
    // unrigged.
    if (!pay_underhand(amount)) return UnderhandOutcome::CannotAfford;
    clubs[static_cast<std::size_t>(opponent)].rigged = 1;
    return UnderhandOutcome::Paid;
}

UnderhandOutcome offer_bung_to_computer(int club, int32_t amount) {
    const DealAnswer answer = computer_bung_answer(club, amount);
    if (answer == DealAnswer::RefusedInquiry) {
        underhand_inquiry(InquiryTrack::Bungs, amount, club);
        return UnderhandOutcome::RefusedInquiry;
    }
    if (answer != DealAnswer::Accepted) return refused(answer);
    if (!pay_underhand(amount)) return UnderhandOutcome::CannotAfford;
    grant_favour(club, current_manager);
    return UnderhandOutcome::Paid;
}

bool pay_other_manager(int manager, int32_t amount) {
    // A payment to oneself is turned down along with numbers outside the managers in play.
    if (manager < 0 || manager >= manager_count || manager == current_manager) return false;
    if (!pay_underhand(amount)) return false;
    // The payment above has to run while the payer is current. From here the other manager is
    // current, so the income lands in his accounts.
    CurrentManagerScope as_him(manager);
    receive_income(amount, INCOME_MISCELLANEOUS);
    return true;
}

BetOutcome place_bet(int32_t stake, int outcome, int odds_row) {
    ManagerSlot& slot = current_slot();
    // A stored outcome other than zero doubles as the mark that a bet stands, so callers must pass
    // 1 to 3; a zero would let a second bet through.
    if (slot.bet_outcome != 0) return BetOutcome::AlreadyPlaced;
    if (stake > bet_maximum()) return BetOutcome::TooLarge;
    if (!pay_underhand(stake)) return BetOutcome::CannotAfford;
    slot.bet_stake = stake;
    slot.bet_outcome = static_cast<uint8_t>(outcome);
    slot.bet_odds = static_cast<uint8_t>(odds_row);
    if (outcome == BET_ON_DEFEAT) underhand_inquiry(InquiryTrack::Betting);
    return BetOutcome::Placed;
}

}  // namespace vlm2
