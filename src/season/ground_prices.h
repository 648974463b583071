// The ground's money and shapes: the three price tables of stadium works
// (stand works, box upgrades, buildings) as base, current and rounded
// tables and their yearly inflation.
#pragma once

#include <array>
#include <cstdint>

#include "common/ground_sprites.h"
#include "season/weekly_update.h"

namespace vlm2 {

inline constexpr int STAND_WORK_PRICES = 7;  // terraces 2000/4000/10000, seating 2000/4000/10000, covers
inline constexpr int BOX_ROWS = 5;           // boxes before: none, 20 standard, 50 standard, 20 luxury, 50 luxury
inline constexpr int BOX_COLUMNS = 4;        // boxes after
inline constexpr int BUILDING_KINDS = 11;    // outlets 0..8, road 9, car park 10

using BoxPriceMatrix = std::array<std::array<int32_t, BOX_COLUMNS>, BOX_ROWS>;

struct StadiumPrices {
    std::array<int32_t, STAND_WORK_PRICES> stand_works;
    BoxPriceMatrix boxes;
    std::array<int32_t, BUILDING_KINDS> buildings;
};

extern const StadiumPrices BASE_STADIUM_PRICES;
// Saved with the game; rises every season.
extern StadiumPrices current_stadium_prices;
// What the ground screens show and charge: the current prices cut to three
// leading digits.
extern StadiumPrices rounded_stadium_prices;

// New game: current := base, then rounded; the weekly update's stand-work
// figures follow.
void reset_stadium_prices();
// Each new season: every current price := price / 100 x 105, cut to three
// leading digits (the rounding is left to `round_price_tables`).
void inflate_stadium_prices();
// Recomputes the rounded tables from the current ones and hands the weekly
// update the figures it charges upkeep from.
void round_price_tables();

// Binds the ground sprite set over the loaded ground sheet (the screens'
// part, through its seam).
inline void bind_ground_sprites() { ground_sprites_seam->bind(); }

}  // namespace vlm2
