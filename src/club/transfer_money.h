// The money of the current manager's transfer screens: what he has to spend,
// whether a bid of his may buy, the price he asks for a player of his and
// the board's say on a fast sale. The screens show the answers; the purchase
// and the loan themselves are manager_deals.h's.
#pragma once

#include <cstdint>

#include "club/manager_deals.h"

namespace vlm2 {

// What he may spend on a fee: his cash with his overdraft limit, held within
// the int32 range (the transfer list's "Cash").
int32_t transfer_spending_money();

// True when the player and his club accept the current manager's offer
// (answer_offer, which sets `offer_verdict`), his squad has room for the
// player and his money covers the signing fee and the club fee: a bid that
// may buy when several managers bid at once. Each test is made only when
// the one before passed.
bool bid_can_buy(int player, const TransferOffer& offer);

// The asking price of the player in squad slot `slot` of the current
// manager: set to `price`, or cleared back to his market value.
void set_asking_price(int slot, int32_t price);
void clear_asking_price(int slot);
// The player in squad slot `slot` taken off the transfer list, his asking
// price cleared (the screens keep a player out of contract listed).
void unlist_own_player(int slot);

// True when the board of `club` lets a player go, sold or loaned: its squad
// is SELLER_MIN_SQUAD or more.
bool board_lets_player_go(int club);

// The answer to a Fast Sell of one of the current manager's players.
enum class FastSaleAnswer : uint8_t {
    Sold,          // `last_fast_sale` names the buyer and the price
    BoardRefuses,  // the squad is too small to let a player go
    NoBuyer,       // no computer club can take him: nothing changed
};
// The fast sale of `player`: the board's say (board_lets_player_go) unless
// `board_may_refuse` is false (a player out of contract may always go); then
// sell_player_fast.
FastSaleAnswer fast_sell_own_player(int player, bool board_may_refuse);

}  // namespace vlm2
