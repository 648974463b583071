// The current manager's ticket prices: the league, cup and season prices of
// the five seat kinds and the free school tickets of a home game, how one
// step of their arrows moves each, and the limits every change is held to
// (a price never below 1, the school tickets within the places not sold as
// season tickets). The ticket prices screen calls these and shows the
// prices; the gate settlement and the season ticket sales read them.
#pragma once

#include <cstdint>

#include "records/manager_slot.h"

namespace vlm2 {

// The row of the free school tickets, after the five seat kinds.
inline constexpr int TICKET_SCHOOL_ROW = 5;
// A seat kind's three prices.
enum TicketColumn : int { TICKET_LEAGUE = 0, TICKET_CUP = 1, TICKET_SEASON = 2 };

// One arrow step of a price (a column of a seat kind), or of the free school
// tickets (TICKET_SCHOOL_ROW, any column): the new value, unchanged where
// the limit stops the step.
int32_t ticket_price_step(int kind, int column, int32_t value, bool up);

// The most free school tickets a home game may give: the places not sold
// as season tickets, cut to two significant digits, from 0 to 9999.
int32_t most_free_school_tickets(int64_t capacity, int64_t season_tickets);
// The same for the current manager's ground.
int32_t school_ticket_limit();

// A price of the current manager's (or the free school tickets).
int32_t ticket_price(int kind, int column);
// Sets it as typed. A typing may be followed by an arrow's step before the
// limits are kept, so this keeps none: keep_ticket_prices_sound does.
void set_ticket_price(int kind, int column, int32_t value);
// Steps it by one arrow, up or down; returns the new value.
int32_t step_ticket_price(int kind, int column, bool up);
// Holds every price to at least 1 and the school tickets to 0..`most_school`,
// after every change.
void keep_ticket_prices_sound(int32_t most_school);
// Cuts the current manager's free school tickets to `most_school`.
void limit_free_school_tickets(int32_t most_school);

}  // namespace vlm2
