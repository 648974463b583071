// Buying a player: the offer screen where the approaching manager (and any
// other human manager he invites to bid) sets personal terms and a club fee
// against the player's demands, the club's and player's answer, the choice
// among several acceptable offers, the human seller's say, the verdict
// messages, the memory of refused approaches and the purchase itself (fees
// through the ledger, the player moved, the news and both transfer histories
// written).
#pragma once

#include <cstdint>
#include <span>

#include "club/manager_deals.h"

namespace vlm2 {

// The offer fields as the screen numbers them (1..6).
enum OfferField : int32_t {
    FIELD_NONE = 0,
    FIELD_YEARS = 1,
    FIELD_WAGES = 2,
    FIELD_SIGNING_FEE = 3,
    FIELD_CLUB_FEE = 4,
    FIELD_GAMES = 5,
    FIELD_EXTRA_FEE = 6,
};

// The buying negotiation for `desk_state().approach_player`: with other human
// managers at the machine, an auction in which each bidder sets his offer in
// turn; every way out returns to `follow_up_hotspot` with the manager who
// opened it current again.
void transfer_negotiation_screen();
// The click callback of the offer fields (text: the field being edited, or
// null for a click with no field edited). Always true.
bool offer_edit_click(const char* text);
// The owning manager's answer to a transfer (loan weeks 0) or a loan: 1 accepted.
int ask_human_seller(int player, int32_t loan_weeks, const TransferOffer& offer);
// The message of the last offer verdict for the current manager, naming the
// player under negotiation (or the given player).
void show_offer_verdict();
void show_offer_verdict(int player);

// An offer the player and his club accepted when several managers bid: the
// bidder, his club's division (0 the top) and his offer.
struct BidCandidate {
    int manager = -1;
    int32_t division = 0;
    TransferOffer offer;
};
// How much the player likes an offer: its weekly worth (wages and the signing
// fee spread over 42 weeks a year) weighed by the buying club's division.
int64_t offer_score(const TransferOffer& offer, int32_t division);
// The position in `candidates` (in slot order) of the one who buys: the best
// score, then the higher division, then the higher club fee; a tie in all
// three is drawn at random.
int choose_buyer(std::span<const BidCandidate> candidates);

}  // namespace vlm2
