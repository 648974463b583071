// A manager's deals with players (see manager_deals.h).
#include "club/manager_deals.h"

#include <algorithm>
#include <limits>

#include "club/offers.h"
#include "club/squad_membership.h"
#include "club/transfer_stories.h"
#include "club/valuation.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/random.h"

namespace vlm2 {

namespace {

constexpr int32_t UNHAPPY_MORALE = 40;
constexpr int32_t RENEWED_MORALE_RISE = 40;
constexpr int32_t RISE_UP_TO_MORALE = 60;
constexpr int32_t FIRST_BLOCKING_ATTEMPT = 3;
constexpr int32_t MEMORY_ENTRIES = 10;
constexpr int32_t PRICE_BLEND_WEEKS = 12;

Player& player_ref(int n) { return players()[static_cast<std::size_t>(n)]; }

}  // namespace

// Morale of exactly 40 still lets him talk. At morale 39 and a wage of 1,000, he refuses while the
// valuation's basic wage is 1,299 or less, since 1,300 must exceed it. The product is taken in 64
// bits so that a large wage cannot overflow.
bool renewal_talks_refused(const Player& player, const PlayerValuation& wants) {
    return player.morale < UNHAPPY_MORALE && int64_t{player.wage} * 130 / 100 > wants.basic_wage;
}

bool offer_contract_renewal(int player, int slot, int32_t years, int32_t wage, int32_t signing_fee) {
    ManagerSlot& ms = current_slot();
    const auto s = static_cast<std::size_t>(slot);
    // The attempt is counted, and the block may be set, before he answers, so an accepted offer
    // counts like a refused one.
    ++ms.contract_offers[s];
    const int32_t spare = random_below(3);
    // With a spare of 0 to 2 the block can first come on the 4th attempt (4 > 3 + 0) and is
    // certain by the 6th (6 > 3 + 2).
    if (ms.contract_offers[s] > FIRST_BLOCKING_ATTEMPT + spare) ms.contract_refusal_weeks[s] = RENEWAL_BLOCK_WEEKS;

    // A renewal with his own club: no club fee, no games clause.
    if (answer_offer(player, years, wage, signing_fee, NO_CLUB_FEE, 0, 0, ms.club) != 1) return false;
    Player& p = player_ref(player);
    p.contract_weeks = static_cast<int16_t>(years * WEEKS_PER_CONTRACT_YEAR);
    p.wage = wage;
    // The split at 60 keeps morale within 100: 25 becomes 65, 60 becomes 100, and anything higher
    // goes straight to 100.
    p.morale = static_cast<uint8_t>(p.morale <= RISE_UP_TO_MORALE ? p.morale + RENEWED_MORALE_RISE : 100);
    remove_from_transfer_list(player);
    ms.asking_prices[s] = -1;
    return true;
}

bool squad_full_of_current() {
    const Club& own = clubs[static_cast<std::size_t>(current_slot().club)];
    // Players out on loan still take up a place, so 24 in the squad and 4 away make 28, which is
    // full.
    return own.squad_size + own.out_on_loan >= SQUAD_LIMIT_WITH_LOANS;
}

// Nothing is written until the payment has gone through, so a false return leaves the player, both
// clubs and the histories as they were. The old club is read at the start because the move
// overwrites it.
bool complete_purchase(int player, const TransferOffer& o) {
    Player& p = player_ref(player);
    const int old_club = p.club_index();
    const int buyer_club = current_slot().club;
    const int32_t cost = o.signing_fee + o.club_fee;
    // The fee clause needs both a number of games and an extra fee, but the
    // fee recorded (news, histories, the record purchase) always counts the
    // extra fee offered.
    const bool clause = o.games > 0 && o.extra_fee > 0;
    // Added in 64 bits and capped, so two very large fees give the highest 32-bit value instead of
    // wrapping to a negative one.
    const int32_t recorded_fee =
        static_cast<int32_t>(std::min<int64_t>(int64_t{o.club_fee} + o.extra_fee, std::numeric_limits<int32_t>::max()));

    // The seller is paid only when the buyer's payment is sure to go through.
    const int seller = old_club >= 0 ? find_manager_of_club(old_club) : -1;
    if (seller >= 0 && !can_afford(cost)) return false;
    if (!pay_expense(cost, EXPENSE_TRANSFER_FEES)) return false;
    if (seller >= 0) {
        // The seller is the current manager only inside this block, so the income and the history
        // entry land in his slot. The steps after it rely on the buyer being current again. He is
        // paid the club fee alone, though his history shows the extra fee too.
        CurrentManagerScope as_seller(seller);
        receive_income(o.club_fee, INCOME_TRANSFER_FEES);
        log_manager_transfer(player, recorded_fee, SOLD_OR_LOANED_OUT);
    }
    report_record_purchase(player, truncate_to_digits(recorded_fee, 3));
    p.contract_weeks = static_cast<int16_t>(o.years * WEEKS_PER_CONTRACT_YEAR);
    p.wage = o.wages;
    push_transfer_news(player, old_club, buyer_club, recorded_fee);
    log_manager_transfer(player, recorded_fee, 0);
    // A player without a club leaves a negative index here, which also skips the removal below.
    p.selling_club = static_cast<int16_t>(old_club);
    if (old_club >= 0) {
        // A favour bought from the old club is spent by the purchase.
        Club& oc = clubs[static_cast<std::size_t>(old_club)];
        // The low six bits hold a manager's number and 0x40 marks the favour. With manager 3
        // buying, 0x43 becomes 0x03; a favour held by another manager stays.
        if ((oc.bribery & 0x3F) == current_manager) oc.bribery &= static_cast<uint8_t>(~0x40);
        remove_from_club(player);
    }
    add_to_club(player, buyer_club, recorded_fee);
    if (clause) {
        p.games_clause = static_cast<uint8_t>(o.games);
        p.extra_fee = o.extra_fee;
    } else {
        // Written even without a clause, so that none from an earlier deal survives. An offer of
        // 10 games with no extra fee ends up here as well.
        p.games_clause = 255;
        p.extra_fee = 0;
    }
    ManagerSlot& ms = current_slot();
    ms.last_signing = player;
    // The slot can be looked up only after the player has joined, since the fee and weight arrays
    // run parallel to the buyer's squad.
    const int slot = squad_slot_of_player(buyer_club, player);
    if (slot >= 0) {
        ms.purchase_fee[slot] = o.club_fee;
        ms.signing_weight[slot] = PRICE_BLEND_WEEKS;
    }
    return true;
}

bool negotiation_blocked(int player) {
    const ManagerSlot& ms = current_slot();
    // An entry whose weeks are 0 is remembered but does not block.
    for (int i = 0; i < MEMORY_ENTRIES; ++i)
        if (ms.negotiation_players[i] == player && ms.refusal_weeks[i] != 0) return true;
    return false;
}

void remember_refusal(int player) {
    ManagerSlot& ms = current_slot();
    for (int i = 0; i < MEMORY_ENTRIES; ++i) {
        if (ms.negotiation_players[i] != player) continue;
        ++ms.approaches[i];
        const int32_t draw = random_below(3);
        // The draw makes the threshold 3 to 5, so the second refusal never blocks and the fifth
        // always does. The entry is updated in place and does not move to the top.
        const int32_t threshold = 3 + draw;
        if (threshold <= ms.approaches[i]) ms.refusal_weeks[i] = NEGOTIATION_BLOCK_WEEKS;
        return;
    }
    // Runs from the end so that each entry is copied before it is overwritten. The three arrays
    // move together, and the tenth player is forgotten along with any block on him.
    for (int i = MEMORY_ENTRIES - 1; i > 0; --i) {
        ms.negotiation_players[i] = ms.negotiation_players[i - 1];
        ms.approaches[i] = ms.approaches[i - 1];
        ms.refusal_weeks[i] = ms.refusal_weeks[i - 1];
    }
    ms.negotiation_players[0] = player;
    ms.approaches[0] = 1;
    ms.refusal_weeks[0] = 0;
}

LoanAnswer answer_loan_request(int player, int32_t weeks) {
    const Club& club = clubs[static_cast<std::size_t>(current_slot().club)];
    // Willingness is tested first, so a full squad is reported only for a loan that would
    // otherwise be accepted.
    if (test_loan_acceptance(player, current_slot().club, weeks) == 0)
        return loan_refused_as_too_long ? LoanAnswer::RefusedTooLong : LoanAnswer::Refused;
    if (club.squad_size + club.out_on_loan >= SQUAD_LIMIT_WITH_LOANS) return LoanAnswer::TooManyPlayers;
    return LoanAnswer::Accepted;
}

void complete_loan(int player, int32_t weeks) {
    Player& p = player_ref(player);
    const int lender = p.club_index();
    const int borrower = current_slot().club;
    // Only league clubs are looked up for a human owner; for any other lender, or none, the
    // owner's history entry is skipped.
    const int owner_manager = lender >= 0 && lender < LEAGUE_CLUBS ? find_manager_of_club(lender) : -1;
    push_transfer_news(player, lender, borrower, LOAN_FEE);
    log_manager_transfer(player, LOAN_FEE, 0);
    // Must come before the next line, which reuses the field for the loan's length: with 80 weeks
    // left and a 10-week loan, 80 is kept and 10 runs.
    p.kept_contract_weeks = p.contract_weeks;
    p.contract_weeks = static_cast<int16_t>(weeks);
    // The loan club is a plain club index, the club field is index + 1.
    p.loan_owner = static_cast<int16_t>(lender);
    // Keeps the borrowed player counted against the lender's squad limit while he is away.
    if (lender >= 0) ++clubs[static_cast<std::size_t>(lender)].out_on_loan;
    remove_from_club(player);
    add_to_club(player, borrower, LOAN_FEE);
    const int slot = squad_slot_of_player(borrower, player);
    if (slot >= 0) {
        ManagerSlot& ms = current_slot();
        ms.purchase_fee[slot] = p.fee_paid;
        // A purchase starts this weight at 12; a loan leaves it at 0.
        ms.signing_weight[slot] = 0;
    }
    ++clubs[static_cast<std::size_t>(borrower)].loans_this_season;
    if (owner_manager >= 0) {
        CurrentManagerScope as_owner(owner_manager);
        log_manager_transfer(player, LOAN_FEE, SOLD_OR_LOANED_OUT);
    }
}

}  // namespace vlm2
