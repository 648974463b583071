// The computer clubs' transfer market: the clubs no human manager runs put
// players on and off the transfer and loan lists, buy and borrow among
// themselves, and approach the human managers for their listed players
// through the bid and loan panels. A human manager may also sell a player at
// once to a computer club (Fast Sell). Between computer clubs no money moves;
// only a human manager's cash changes.
#pragma once

#include <array>
#include <cstdint>

#include "club/offers.h"
#include "records/world.h"

namespace vlm2 {

// The most a computer club spends on a fee, by reputation 0..20.
extern std::array<int32_t, REPUTATIONS> transfer_budgets;
void reset_transfer_budgets();  // new game
void raise_transfer_budgets();  // each new season: x / 100 x 108

inline constexpr std::array<int32_t, 5> DIVISION_RATING_FLOORS = {50, 40, 31, 26, 0};
// The chance (percent) a rejected bidder comes back, by rejection round 1..4.
inline constexpr std::array<int32_t, 5> OFFER_RETURN_CHANCES = {0, 90, 70, 50, 20};

inline constexpr int MARKET_SQUAD_LIMIT = 28;   // squad plus players out on loan
inline constexpr int BOARD_MINIMUM_SQUAD = 16;  // at or below it the board blocks sales
inline constexpr int APPROACHES_PER_RUN = 2;

// 1 when the loan list holds at most 100 and the player is not loan-listed,
// not just sold, not banned, not injured and not out on loan.
int can_list_for_loan(int player);

// The weekly listing and delisting by computer clubs, and the players of
// clubs abroad coming and going on the transfer list.
void list_computer_players();
// The week's buying and borrowing by computer clubs.
void run_computer_bids();
// A computer club's bid for a human manager's player (the player's manager
// current): 1 when the player was sold.
int show_transfer_bid(int player, int buying_club, int32_t wage_budget);
// A computer club's loan request: 1 when the player went on loan.
int show_loan_request(int player, int borrowing_club, int32_t wage_budget);

// Fast Sell of a player of the current manager. The buyer and the price are
// left in `last_fast_sale` for the selling screen; when no computer club can
// take the player the result is false and nothing changes.
struct FastSale {
    int buying_club;  // -1 no buyer
    int32_t price;
};
extern FastSale last_fast_sale;
bool sell_player_fast(int player);

// The in-season skill rises of computer clubs' players (weeks 12, 24, 36).
void boost_computer_players();

// The run-time market state (throttle, offers table, pursuit flag) cleared.
void reset_transfer_market();
// The market's run-time state (its budgets are registered on their own),
// for comparing two worlds.
void add_transfer_market_state(StateBytes& out);

// The throttle countdown (0..5): while both lists are nearly full, the
// computer clubs list players only every sixth run. A saved game keeps it so
// that a loaded game's market runs on the days the saved one would.
int32_t market_throttle_countdown();
void set_market_throttle_countdown(int32_t countdown);
// The countdown itself, as the saved game's loan list block holds it.
extern int32_t market_throttle;

// How many times each human manager's player was approached in the last run
// of run_computer_bids.
int approaches_this_run(int player);

}  // namespace vlm2
