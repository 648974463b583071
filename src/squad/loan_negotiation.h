// Borrowing a player from the loan list: the manager names the weeks, the
// player and his club answer, a human owner has his say, and a loan that goes
// through moves the player for those weeks (the weekly update sends him back
// with the contract he had). No money changes hands.
#pragma once

#include "club/manager_deals.h"

namespace vlm2 {

// The loan-in dialog for `desk_state().approach_player`; returns to the loan
// list unless the navigation bar was used.
void loan_in_negotiation();
// The click callback of the weeks field (text: the weeks as typed). True ends
// the edit: Cancel, Offer, or an arrow (the dialog then edits the changed
// weeks again).
bool loan_weeks_edit_click(const char* text);

inline constexpr int LOAN_WEEKS_ARROW_CAP = 20;
inline constexpr int LOAN_WEEKS_START = 4;

}  // namespace vlm2
