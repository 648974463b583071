// Seat kinds and merchandise items: the ground's ticketing and shop records
// held in every manager's slot. Their per-home-match arrays have one entry per
// league match day of the edition and two more.
#pragma once

#include <cstdint>

#include "common/packed.h"
#include "editions/edition.h"

namespace vlm2 {

inline constexpr int SEAT_KINDS = 5;          // terraces, covered terraces, seating, covered seating, boxes
inline constexpr int MERCHANDISE_ITEMS = 28;  // 19 merchandise items, then 9 food and drink items
inline constexpr int HOME_MATCH_ENTRIES = LEAGUE_MATCH_DAYS + 2;

#pragma pack(push, 1)

struct SeatKind {
    int32_t league_price;
    int32_t cup_price;
    int32_t season_price;
    int32_t season_tickets_sold;
    int32_t league_price_at_start;
    int32_t cup_price_at_start;
    int32_t season_price_at_start;
    int32_t capacity;
    int32_t largest_capacity;
    int32_t crowd[HOME_MATCH_ENTRIES];
    int32_t gate_income[HOME_MATCH_ENTRIES];
};

struct MerchandiseItem {
    int32_t price;
    int32_t units_last_match;
    int32_t price_last_match;
    int32_t income_last_match;
    int32_t profit_last_match;
    int32_t price_at_start;
    int32_t units[HOME_MATCH_ENTRIES];
    int32_t income[HOME_MATCH_ENTRIES];
    int32_t profit[HOME_MATCH_ENTRIES];
};

#pragma pack(pop)

static_assert(sizeof(SeatKind) == 52 + 8 * LEAGUE_MATCH_DAYS);
static_assert(sizeof(MerchandiseItem) == 48 + 12 * LEAGUE_MATCH_DAYS);

}  // namespace vlm2
