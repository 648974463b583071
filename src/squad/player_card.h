// The player card: one screen that shows any player of the game (personal
// skills, contract, status, this season's and his career's statistics with
// bar graphs) and, for the manager's own players, offers a new contract,
// insurance and the transfer list; and the player's own comment on his
// standing in his squad.
//
// Callers open the card with `player_card(index, mode, context)`:
//   mode 0   the index is a squad slot of the current manager's club;
//   mode 1   the index is a player number (any player);
//   mode 2   a player number, shown as an own player when he is in the
//            manager's squad (the fax);
//   mode -1  as mode 1 with the navigation bar switched off (negotiations).
//   context CARD_CONTEXT_BUYING shows "Approach Player"; context
//   CARD_CONTEXT_NO_RESTORE leaves the screen below unrestored when the card
//   closes (for callers that redraw themselves); any other context is the
//   plain card (a scout's Select Player and the loan list name their own,
//   CARD_CONTEXT_WATCH and CARD_CONTEXT_LOAN_LIST: a loan is not bought
//   from the card, it is asked for from the list's Approach).
// `approach_follow_up` is the screen a negotiation begun by "Approach Player"
// returns to: the transfer list unless the caller names its own.
// The result is 1 when the user chose "Approach Player" or left the card
// through the navigation bar (then `desk_state().left_by_nav_bar` is set and
// `nav_exit_chosen()` tells whether the icon was "Exit Current Screen");
// callers that get 1 end themselves too unless the icon was that one.
//
// The dialogs the card opens for an own player (contract renewal, insurance,
// asking price, out of contract) are reached through `player_card_dialogs_seam`.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/seam.h"
#include "shell/toolkit/injury_names.h"
#include "shell/toolkit/screen_codes.h"

namespace vlm2 {

inline constexpr int32_t CARD_MODE_NO_BAR = -1;
inline constexpr int32_t CARD_MODE_OWN = 0;
inline constexpr int32_t CARD_MODE_ANY = 1;
inline constexpr int32_t CARD_MODE_OWN_BY_PLAYER = 2;
inline constexpr int32_t CARD_CONTEXT_PLAIN = 0;
inline constexpr int32_t CARD_CONTEXT_BUYING = 1;
inline constexpr int32_t CARD_CONTEXT_WATCH = 2;
inline constexpr int32_t CARD_CONTEXT_LOAN_LIST = 4;
inline constexpr int32_t CARD_CONTEXT_NO_RESTORE = 10;

// The competitions of the season groups, as the card names them (a card
// starts on "Total").
inline constexpr std::array<std::string_view, 4> CARD_COMPETITIONS{"League", "Cup", "Europe", "Total"};
// The bar-graph kinds 1..8 at [kind - 1].
inline constexpr std::array<std::string_view, 8> STAT_KIND_NAMES{
    "Appearances", "Sub Appearances", "Goals",    "Assists", "Man Of The Match Awards",
    "Performance", "Yellow Cards",    "Red Cards"};
// By morale / 10.
inline constexpr std::array<std::string_view, 11> MORALE_WORDS{"Distressed", "Very Unhappy", "Unhappy",  "Restless",
                                                               "Unsettled",  "Satisfied",    "Content",  "Pleased",
                                                               "Very Happy", "Delighted",    "Delighted"};
// The comment messages and the commentary sample of each (the player's
// personality picks one of five voices, 11 samples apart).
inline constexpr int32_t FIRST_COMMENT_MESSAGE = 793;
inline constexpr std::array<int32_t, 11> COMMENT_SPEECH{144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154};
inline constexpr int32_t COMMENT_VOICE_STEP = 11;

// The morale word of a morale figure (1..100; figures outside read the ends).
std::string_view morale_word(int morale);

// The dialogs of an own player's card. Each returns when its dialog closes;
// a dialog left through the navigation bar sets `desk_state().left_by_nav_bar`.
class PlayerCardDialogs {
public:
    virtual ~PlayerCardDialogs() = default;
    virtual void renew_contract(int32_t player, int32_t slot) = 0;
    virtual void insure(int32_t player) = 0;
    // True when an asking price was set for the slot.
    virtual bool ask_asking_price(int32_t slot) = 0;
    // The dialog of a listed player whose contract has run out.
    virtual void out_of_contract(int32_t slot) = 0;
};
// The default opens the contract renewal and insurance dialogs and the
// asking-price and out-of-contract dialogs of the selling screens.
extern Seam<PlayerCardDialogs> player_card_dialogs_seam;
// The game's own.
PlayerCardDialogs& own_player_card_dialogs();

uint8_t player_card(int32_t index, int32_t mode, int32_t context,
                    int32_t approach_follow_up = SCREEN_CODES.transfer_list);

// The comment message (793..803) the player would make about his standing in
// his club's squad, or 0 when he has nothing to say.
int32_t player_comment_message(int32_t player);
// The commentary sample of a comment message in the voice of a personality
// byte; 0 for a number that is no comment.
int32_t comment_speech_sample(int32_t message, int32_t personality);
// Shows the player's comment in a panel with its speech sample and waits for
// a key or click: 1; 0 when he has nothing to say.
uint8_t player_description(int32_t player);

}  // namespace vlm2
