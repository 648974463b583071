// The calendar advance after a match day and the daily fixture set-up: day
// after day the weekly update on every seventh day and the set-up of each
// manager's fixture, until the next day that holds something to do; empty
// days, replay days without replays and friendly days without friendlies are
// passed over.
#pragma once

#include <cstdint>

namespace vlm2 {

struct ManagerSlot;

// League days the daily set-up has reached this season: its own league-day
// index into the league day schedule (saved with the game).
extern int32_t set_up_league_days;

// Phone messages and notices of the daily set-up.
inline constexpr int NOTICE_SPONSOR_EXTENDED = 780;
inline constexpr int NOTICE_SPONSOR_BONUS = 779;
inline constexpr int PHONE_BET_WON = 609;            // + random_below (3)
inline constexpr int PHONE_BET_WON_ON_DEFEAT = 612;  // + random_below (3)
inline constexpr int PHONE_BET_LOST = 615;
inline constexpr int PHONE_BET_LOST_ON_DEFEAT = 616;  // + random_below (2)

// Stage 0 for the final (round >= rounds - 1), 1 the semi-final, 2 the
// quarter-final, else 3; into the current manager's stage byte.
void set_cup_stage(int round, int rounds);
int cup_stage_of(int round, int rounds);

// Every manager's fixture fields of today, and the daily work.
void set_up_day_fixtures();

// The manager's fixture fields of today on a friendly day, from his booking
// of today's date, as the daily set-up sets them (a friendly: competition
// 255, league stage, first tie kind and leg), with the referee drawn; no
// opponent when the date is not booked. A booking made or cancelled on the
// day itself goes through here. The television's pick is the set-up's alone:
// it pays, and is not drawn again for a booking made on the day.
void set_up_friendly_fixture(int manager);

// True when the advance passes over this day (nothing for the game to do).
bool day_is_passed_over(int day);

// The advance after the day just played: day + 1 until a day that is not
// passed over (or the season's last day), with the weekly update on every
// day that is a multiple of 7 and the daily set-up on each day.
// `anyone_played` tells whether a manager had a match on the day played.
void advance_calendar(bool anyone_played);

// Clears the set-up's own counter (the world reset and the new season).
void reset_day_advance();

}  // namespace vlm2
