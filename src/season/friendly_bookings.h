// The managers' pre-season friendlies: the four dates, the answer of a
// computer-run club by the two clubs' divisions, and booking and cancelling
// a date in the manager slots (the bookings, the club calendar's entry of the
// date's day and, on the day itself, today's fixture). The screen that asks
// sits upstairs (`squad/friendlies.h`).
#pragma once

#include <array>
#include <cstdint>

namespace vlm2 {

inline constexpr int FRIENDLY_DATES = 4;
// The season days of dates 1 to 4.
inline constexpr std::array<int, FRIENDLY_DATES> FRIENDLY_DAYS{5, 9, 12, 16};

// Date index 0..3: passed once the season's friendly-day count reaches its
// number; today when the game stands on its day.
bool friendly_date_passed(int date);
bool friendly_date_is_today(int date);

// Whether a computer-run club of division `theirs` accepts a friendly from
// a club of division `ours` at the manager's home (`away` false) or at its
// ground, by the edition's rule.
bool computer_accepts_friendly(int ours, int theirs, bool away);

// The booking of `date` in the manager's slot, or NO_OPPONENT.
int32_t friendly_booking(int manager, int date);

// Cancels the manager's booking of `date` and every other manager's
// booking of it against his club: the booking, the calendar entry and, on
// the day, today's fixture.
void cancel_friendly(int manager, int date);

// Books `date` for the manager against `opponent` (`away` true when the
// manager's club travels): first every other manager's booking of the date
// against his club goes; then his booking, his calendar entry and, on the
// day, today's fixture; when the opponent is run by another manager, the
// same in that manager's slot with the venues exchanged.
void book_friendly(int manager, int date, int32_t opponent, bool away);

}  // namespace vlm2
