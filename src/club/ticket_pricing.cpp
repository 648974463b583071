// The current manager's ticket prices (see ticket_pricing.h).
#include "club/ticket_pricing.h"

#include <algorithm>

#include "club/crowds.h"
#include "club/valuation.h"

namespace vlm2 {

namespace {

// Reads, steps and limits the ticket prices and free school tickets in the current manager's slot.
// Reading, typing and stepping all reach the stored value through price_ref, and ticket_price_step
// works out an arrow's move without storing it. Setting and stepping do not enforce the final
// limits, so keep_ticket_prices_sound has to follow, given the maximum from school_ticket_limit.
constexpr int32_t SCHOOL_STEP = 100, MOST_SCHOOL_TICKETS = 9'999;

// The school row ignores the column. Any other kind indexes seat_kinds unchecked, so it must be a
// valid seat kind; a column that is neither league nor cup means the season price.
int32_t& price_ref(int kind, int column) {
    ManagerSlot& ms = current_slot();
    if (kind == TICKET_SCHOOL_ROW) return ms.free_school_tickets;
    SeatKind& k = ms.seat_kinds[static_cast<std::size_t>(kind)];
    return column == TICKET_LEAGUE ? k.league_price : column == TICKET_CUP ? k.cup_price : k.season_price;
}

}  // namespace

int32_t ticket_price_step(int kind, int column, int32_t value, bool up) {
    if (kind == TICKET_SCHOOL_ROW) {
        // From 9899 the step reaches 9999, the most allowed; from 9900 it would pass it.
        if (up) return value < 9900 ? value + SCHOOL_STEP : value;
        return value >= SCHOOL_STEP ? value - SCHOOL_STEP : value;
    }
    const bool boxes = kind == SEAT_BOXES;
    struct Step {
        int32_t by, down_from, up_below;
    };
    Step s{};
    if (column == TICKET_LEAGUE)
        s = boxes ? Step{10, 10, 99990} : Step{1, 1, 99999};
    else if (column == TICKET_CUP)
        s = boxes ? Step{10, 10, 99990} : Step{1, 10, 99990};
    else
        s = boxes ? Step{100, 100, 99990} : Step{10, 10, 99990};
    if (up) return value < s.up_below ? value + s.by : value;
    // A step down can reach 0, as a league price of 1 does; keep_ticket_prices_sound lifts it back
    // to 1.
    return value >= s.down_from ? value - s.by : value;
}

int32_t most_free_school_tickets(int64_t capacity, int64_t season_tickets) {
    // Stands being rebuilt can leave fewer places than season tickets sold.
    const int64_t free = std::clamp<int64_t>(capacity - season_tickets, 0, INT32_MAX);
    // 8000 places less 3250 season tickets leave 4750, cut to 4700; 11456 free places become 11000
    // and are then held to 9999.
    return std::min(truncate_to_digits(static_cast<int32_t>(free), 2), MOST_SCHOOL_TICKETS);
}

int32_t school_ticket_limit() {
    int64_t capacity = 0, season_tickets = 0;
    for (const SeatKind& k : current_slot().seat_kinds) {
        capacity += k.capacity;
        season_tickets += k.season_tickets_sold;
    }
    return most_free_school_tickets(capacity, season_tickets);
}

int32_t ticket_price(int kind, int column) { return price_ref(kind, column); }

void set_ticket_price(int kind, int column, int32_t value) { price_ref(kind, column) = value; }

int32_t step_ticket_price(int kind, int column, bool up) {
    int32_t& value = price_ref(kind, column);
    value = ticket_price_step(kind, column, value, up);
    return value;
}

void keep_ticket_prices_sound(int32_t most_school) {
    ManagerSlot& ms = current_slot();
    for (SeatKind& k : ms.seat_kinds)
        for (int32_t* price : {&k.league_price, &k.cup_price, &k.season_price})
            if (*price <= 0) *price = 1;
    // Needs most_school to be at least 0, since std::clamp requires ordered bounds;
    // most_free_school_tickets never returns less.
    ms.free_school_tickets = std::clamp(ms.free_school_tickets, 0, most_school);
}

void limit_free_school_tickets(int32_t most_school) {
    ManagerSlot& ms = current_slot();
    if (ms.free_school_tickets > most_school) ms.free_school_tickets = most_school;
}

}  // namespace vlm2
