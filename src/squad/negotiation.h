// Buying a player: the offer screen where the approaching manager sets his
// personal terms and club fee against the player's demands, the club's and
// player's answer, the human seller's say, the verdict messages, the memory
// of refused approaches and the purchase itself (fees through the ledger,
// the player moved, the news and both transfer histories written).
#pragma once

#include <cstdint>

namespace vlm2 {

// One manager's offer for the player under negotiation.
struct TransferOffer {
    int16_t years = 1;
    int32_t wages = 0;
    int32_t signing_fee = 0;
    int32_t club_fee = 0;
    int16_t games = 0;
    int32_t extra_fee = 0;
};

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

// The buying negotiation for `desk_state().approach_player`; every way out
// returns to `follow_up_hotspot`.
void transfer_negotiation_screen();
// The click callback of the offer fields (text: the field being edited, or
// null for a click with no field edited). Always true.
bool offer_edit_click(const char* text);
// The owning manager's answer to a transfer (loan weeks 0) or a loan: 1 accepted.
int ask_human_seller(int player, int32_t loan_weeks, const TransferOffer& offer);
// The message of the last offer verdict for the current manager.
void show_offer_verdict();

// The current manager's memory of a refusal of `player`: a known player's
// attempts grow and block him for six weeks on the 3rd to 5th refusal; a new
// one enters at the top, pushing out the oldest.
void remember_refusal(int player);
// True when the current manager is blocked from negotiating with `player`.
bool negotiation_blocked(int player);

inline constexpr int32_t NEGOTIATION_BLOCK_WEEKS = 6;
inline constexpr int32_t SQUAD_LIMIT_WITH_LOANS = 28;
inline constexpr int32_t SELLER_MIN_SQUAD = 17;

}  // namespace vlm2
