// The selling side of the market for a human manager: the Sell Players and
// Loan Players screens over his own squad, the asking-price dialog (with its
// Fast Sell to a computer club) and the dialog of a listed player whose
// contract has run out.
#pragma once

#include <cstdint>
#include <string_view>

namespace vlm2 {

// The office's Sell Players (the transfer list's "Sell") and Loan Players
// (the loan list's "Loan") screen, by the hotspot; leaving returns to that list.
void sell_loan_players_screen();

// Asks for the asking price of the manager's player in squad slot `slot`,
// starting from his market value: 1 when a price was set (and stored), 0 when
// cancelled, fast sold, refused, or left through the navigation bar (then
// `desk_state().left_by_nav_bar` is set).
int asking_price_dialog(int slot);
// The click callback of the price field (text: the price as typed). True
// ends the edit: Cancel, Set, Fast Sell, or an arrow (the dialog then edits
// the changed price again).
bool asking_price_edit_click(const char* text);
// A listed player without a contract: Fast Sell or Cancel.
void out_of_contract_dialog(int slot);

// The arrow step of the asking-price dialog for a market value.
int32_t asking_price_step(int32_t value);

inline constexpr int32_t ASKING_PRICE_MAX = 999'999'999;
inline constexpr std::string_view BOARD_REFUSES_SALE =
    "The board won't allow the sale\nof anymore players until we have\n a decent size squad.";
inline constexpr std::string_view NOT_OWNED_MESSAGE = "You don't own that player, so you cannot sell or loan him.";
inline constexpr std::string_view OUT_OF_CONTRACT_MESSAGE = "Player out of contract";

}  // namespace vlm2
