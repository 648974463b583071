// Arrange Friendly: the four pre-season dates with the manager's bookings,
// the venue, and the club chosen at Select Club asked at once (a computer
// club by the division rule, another manager at the shared screen), with
// the question to cancel a booked date. The bookings' rules are the world's
// (`season/friendly_bookings.h`).
#pragma once

#include <cstdint>
#include <string_view>

namespace vlm2 {

inline constexpr std::string_view FRIENDLY_ACCEPTED = " have accepted\nyour friendly";
inline constexpr std::string_view FRIENDLY_REJECTED = " have rejected\nyour friendly";
inline constexpr std::string_view FRIENDLY_CLASH = " cannot accept your offer\ndue to a clash with another fixture.";

// The screen for the desk's `selected_club`, reached from Select Club; when
// it ends the desk is back at Select Club (Exit: the office).
void arrange_friendly_screen();
// Asks the other manager whether he plays the current manager's club on
// the season day: 1 Yes, 0 No.
int friendly_offer_dialog(int manager, int32_t day);
// Asks the current manager whether his booking of the date (0..3) goes:
// 1 Yes, 0 No.
int cancel_friendly_dialog(int date);

}  // namespace vlm2
