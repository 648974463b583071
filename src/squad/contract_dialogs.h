// The two dialogs an own player's card opens: the contract renewal, where
// the manager offers a new length and weekly wage against the player's
// demands, and the insurance dialog for the player or the whole squad.
//
// A renewal counts the manager's attempts per squad slot
// (`ManagerSlot::contract_offers`); after the fourth to sixth offer the
// player refuses further talks for six weeks
// (`ManagerSlot::contract_refusal_weeks`, counted down by the weekly update).
// Insurance only sets and clears `Player::insured`: the weekly update books
// the premium and the injury routine pays out.
#pragma once

#include <cstdint>

#include "club/manager_deals.h"

namespace vlm2 {

// The offer being edited and the state its click callback shares.
struct RenewalOffer {
    int32_t years = 1;
    int32_t wage = 0;
    int32_t signing_fee = 0;  // the player's demand, neither shown nor edited
};
enum RenewalField : int32_t { RENEWAL_NONE = 0, RENEWAL_YEARS = 1, RENEWAL_WAGES = 2 };
struct RenewalEdit {
    int32_t field = RENEWAL_NONE;  // being edited
    int32_t next = -1;             // chosen by a click on a box, -1 none
    bool clicked = false;          // Ok or Cancel was pressed
    bool cancel = false;
    bool ok = false;
};
RenewalOffer& renewal_offer();
RenewalEdit& renewal_edit();

inline constexpr int32_t RENEWAL_WAGE_STEP = 100;

// The renewal talks with the manager's player in his squad slot; returns
// when they end (accepted, Cancel, Esc or C, an unhappy player, a block).
void contract_negotiation(int32_t player, int32_t slot);
// The click callback of the renewal's two number fields (text: the field
// being edited, or null for a click with none edited): the arrows, the
// boxes, Ok and Cancel. Always true.
bool contract_offer_input(const char* text);

// Insures or uninsures the player or every squad player.
void insurance_dialog(int32_t player);

}  // namespace vlm2
