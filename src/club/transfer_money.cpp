// The transfer screens' money (see transfer_money.h).
#include "club/transfer_money.h"

#include <algorithm>
#include <limits>

#include "club/offers.h"
#include "club/squad_membership.h"
#include "club/transfer_market.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"

namespace vlm2 {

namespace {

bool own_slot(int slot) { return slot >= 0 && slot < SQUAD_MAX; }

}  // namespace

int32_t transfer_spending_money() {
    const ManagerSlot& slot = current_slot();
    // Added in 64 bits, because cash near the int32 limit plus the overdraft limit could overflow
    // before the clamp.
    const int64_t money = int64_t{slot.cash} + slot.overdraft_limit;
    return static_cast<int32_t>(
        std::clamp<int64_t>(money, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool bid_can_buy(int player, const TransferOffer& o) {
    // Asked first, so that `offer_verdict` is set even when the squad then proves full or the
    // money short.
    if (answer_offer(player, o.years, o.wages, o.signing_fee, o.club_fee, o.games, o.extra_fee, current_slot().club) ==
        0)
        return false;
    if (squad_full_of_current()) return false;
    // The two fees are paid out of the same money, so they are tested as one sum. Wages and the
    // extra fee count only in answer_offer.
    return can_afford(o.signing_fee + o.club_fee) != 0;
}

void set_asking_price(int slot, int32_t price) {
    if (own_slot(slot)) current_slot().asking_prices[static_cast<std::size_t>(slot)] = price;
}

// -1 means no asking price: value_player then keeps the worked-out value. A price of 0 would be
// taken as a real price.
void clear_asking_price(int slot) { set_asking_price(slot, -1); }

void unlist_own_player(int slot) {
    const Club& club = clubs[static_cast<std::size_t>(current_slot().club)];
    // Tested against the filled slots, not SQUAD_MAX, because the player's number is read from the
    // slot.
    if (slot < 0 || slot >= club.squad_size) return;
    remove_from_transfer_list(club.squad[static_cast<std::size_t>(slot)]);
    clear_asking_price(slot);
}

bool board_lets_player_go(int club) {
    return club >= 0 && club < ALL_CLUBS && clubs[static_cast<std::size_t>(club)].squad_size >= SELLER_MIN_SQUAD;
}

FastSaleAnswer fast_sell_own_player(int player, bool board_may_refuse) {
    // The board is asked before sell_player_fast, which carries out the sale at once.
    if (board_may_refuse && !board_lets_player_go(current_slot().club)) return FastSaleAnswer::BoardRefuses;
    return sell_player_fast(player) ? FastSaleAnswer::Sold : FastSaleAnswer::NoBuyer;
}

}  // namespace vlm2
