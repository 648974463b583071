// The deals a manager strikes with players, as the club's rules settle
// them: a new contract for one of his own players, a purchase and a loan.
// The screens ask the manager for his terms and show the answers; the
// headless managers of the season simulation go through the same rules.
// Every deal is the current manager's.
#pragma once

#include <cstdint>

#include "records/club_records.h"

namespace vlm2 {

struct PlayerValuation;

inline constexpr int32_t WEEKS_PER_CONTRACT_YEAR = 52;

// The contract renewal.
inline constexpr int32_t RENEWAL_BLOCK_WEEKS = 6;
inline constexpr int32_t RENEWAL_MAX_YEARS = 5;
inline constexpr int32_t RENEWAL_MAX_WAGE = 999'999;

// True when the player is too unhappy at his club to talk about a new
// contract: his morale is low and 130% of his wage is above the wage his
// division pays (`wants` is his valuation).
bool renewal_talks_refused(const Player& player, const PlayerValuation& wants);

// The current manager offers his player in squad slot `slot` a new contract:
// the attempt is counted (after the fourth to sixth the player will not talk
// for six weeks, `ManagerSlot::contract_refusal_weeks`) and the player
// answers as to an offer of his own club. Accepted (true): the contract runs
// `years` from now at `wage`, his morale rises, he leaves the transfer list
// and the slot's asking price is cleared. Refused (false): `offer_verdict`
// says why and the contract is unchanged.
bool offer_contract_renewal(int player, int slot, int32_t years, int32_t wage, int32_t signing_fee);

// One manager's offer for a player he buys.
struct TransferOffer {
    int16_t years = 1;
    int32_t wages = 0;
    int32_t signing_fee = 0;
    int32_t club_fee = 0;
    int16_t games = 0;
    int32_t extra_fee = 0;
};

// A club may not take in more players than this, its players out on loan
// counted.
inline constexpr int32_t SQUAD_LIMIT_WITH_LOANS = 28;
// A human seller's board lets a player go only from a squad of this many.
inline constexpr int32_t SELLER_MIN_SQUAD = 17;

// True when the current manager's squad, with his players out on loan, has
// no room for another player.
bool squad_full_of_current();

// The purchase of `player` on `offer`, which he and his club accepted, by
// the current manager: the signing fee and club fee paid, the player moved
// to the manager's club on the new terms (with the fee clause when the offer
// carries one), the news, both transfer histories and the record purchase
// written. A human seller (who has agreed) is paid the club fee. False when
// the money is refused: nothing has changed.
bool complete_purchase(int player, const TransferOffer& offer);

// The current manager's memory of refused approaches: a known player's
// attempts grow and block him for six weeks on the 3rd to 5th refusal; a new
// one enters at the top, pushing out the oldest of the ten.
inline constexpr int32_t NEGOTIATION_BLOCK_WEEKS = 6;
void remember_refusal(int player);
// True when the current manager is blocked from negotiating with `player`.
bool negotiation_blocked(int player);

// The loans.
inline constexpr int LOANS_PER_SEASON = 5;

// The answer to the current manager's request to borrow `player` for
// `weeks`, before any human owner has his say.
enum class LoanAnswer {
    Accepted,
    Refused,         // the player or his club will not
    RefusedTooLong,  // not for that long
    TooManyPlayers,  // the borrower's squad is full
};
LoanAnswer answer_loan_request(int player, int32_t weeks);

// The loan of `player` to the current manager's club for `weeks`: he moves
// there keeping the contract weeks he had for his return, with the news, the
// borrower's and a human owner's transfer histories written. No money
// changes hands.
void complete_loan(int player, int32_t weeks);

}  // namespace vlm2
