// How a player and his club answer an offer: a manager's bid with wage,
// signing-on fee and contract length, a contract offer by his own club, a
// loan request; and how a computer club renews, raises or lists a player.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/world.h"

namespace vlm2 {

// Why an offer was refused; `offer_verdict` holds the last one, -1 while
// nothing was refused.
enum OfferVerdict : int32_t {
    VERDICT_NONE = -1,
    VERDICT_CLUB_WONT_RELEASE = 0,
    VERDICT_CLUB_WANTS_MORE = 1,
    VERDICT_HIGHER_WAGES = 2,
    VERDICT_SHORTER_CONTRACT = 3,
    VERDICT_HIGHER_SIGNING_FEE = 4,
    VERDICT_WONT_ACCEPT = 5,
    VERDICT_REFUSES_DIVISION = 6,
    VERDICT_WONT_JOIN = 7,
};
extern int32_t offer_verdict;

// The words the offer screens show for a verdict; the division refusal names
// the player and the buying club's division.
std::string offer_verdict_text(int32_t verdict, int player, int buying_club);

inline constexpr int32_t NO_CLUB_FEE = -1;

// 1 when the offer is accepted, else 0 with `offer_verdict` set. A club fee of
// -1 is a contract offer by the player's own club.
int answer_offer(int player, int32_t years, int32_t wage, int32_t signing_fee, int32_t club_fee, int32_t games,
                 int32_t extra_fee, int buying_club);

// Forgets the negotiation mood, so the next offer draws a new one.
void reset_negotiation_mood();
// The negotiation memory, the last verdict and the wage caps, for comparing two worlds.
void add_negotiation_state(StateBytes& out);
// The mood of the last offer (0..14): the percent the player and his club
// come down from their figures is 99 minus it.
int32_t negotiation_mood();

// Non-zero when the player's club and the player accept the loan;
// `loan_refused_as_too_long` then tells the loan screen why a refusal came.
extern bool loan_refused_as_too_long;
int test_loan_acceptance(int player, int borrowing_club, int32_t weeks);

// The most a computer club pays a player per week, by club reputation.
inline constexpr int REPUTATIONS = 21;
extern std::array<int32_t, REPUTATIONS> wage_caps;
void reset_wage_caps();
void raise_wage_caps();  // each new season: x 108 / 100
int32_t wage_cap_of_club(int club);

enum RenewalMode : int { CONTRACT_ENDING = 0, PLAYER_UNHAPPY = 1 };
// A computer club renews the contract, raises the pay or transfer-lists the
// player. A listed player is left alone while his contract runs; once it has
// run out, a club of more than 16 players releases him to the free list, a
// smaller one renews it. The weekly update asks in a contract's last week
// and every week a computer club's player is out of contract.
void renew_computer_contract(int player, int mode);

}  // namespace vlm2
