// Loading the world from the edition's data files, as the front end does
// each time it starts, and handing out the starting cash of a new game.
#pragma once

#include <array>
#include <cstdint>

#include "records/stadium_records.h"
#include "records/world.h"

namespace vlm2 {

inline constexpr std::array<int32_t, 6> STARTING_CASH_CHOICES{50000, 250000, 500000, 1000000, 5000000, 10000000};

// The ground zone map: one zone byte per ground tile from "sector.map"
// (1 north, 2 south, 4 west, 8 east of the pitch), kept for the whole run.
extern std::array<uint8_t, GROUND_ROWS * GROUND_COLUMNS> ground_zone_map;

// Which of the world's files could not be loaded (a missing file leaves its
// table as it was, as the game always has).
struct WorldLoadReport {
    bool clubs_missing = false;
    bool players_missing = false;
    bool sector_map_missing = false;
    // A file whose content did not fill its table exactly.
    bool clubs_short = false;
    bool players_short = false;
    bool sector_map_short = false;
};

// Sets the price scale, the season-start date and no club for the current
// manager; loads the club data, the player data and the sector map through
// `load_file`; rebuilds every squad from the players' club fields.
WorldLoadReport load_world();

// Every manager in play gets the chosen starting cash.
void set_starting_cash(int32_t cash);

}  // namespace vlm2
