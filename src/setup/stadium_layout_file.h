// The record of the stadium layout file "stadiums.map": one club's starting
// ground, read whole at record n x 6072.
#pragma once

#include <cstdint>

#include "records/stadium_records.h"

namespace vlm2 {

inline constexpr int GROUND_TILES = GROUND_ROWS * GROUND_COLUMNS;
inline constexpr int GROUND_LAST_BUILDING_COLUMN = 40;  // no footprint reaches column 41

// Tile codes of the ground map.
inline constexpr uint8_t TILE_GRASS = 122;
inline constexpr uint8_t TILE_ROAD = 79;
inline constexpr uint8_t TILE_COVERED = 255;  // under a building, drawn by its strips

// Stand flags.
inline constexpr uint8_t STAND_TERRACES = 0x01;
inline constexpr uint8_t STAND_SEATING = 0x02;
inline constexpr uint8_t STAND_COVERED = 0x04;
inline constexpr uint8_t STAND_WORKS = 0x08;
inline constexpr uint8_t STAND_BOXES = 0x10;

#pragma pack(push, 1)

// What the slot keeps behind its 82 buildings.
struct StandTail {
    uint8_t reserved[14];
    uint8_t built[OUTLET_KINDS + 1];  // buildings of each outlet kind, then car parks
    uint8_t flags[STAND_POSITIONS];
    int16_t capacity[STAND_POSITIONS];
    int16_t works_weeks[STAND_POSITIONS];
    uint8_t box_kind[STAND_POSITIONS];
    uint8_t box_count[STAND_POSITIONS];
};

struct StadiumLayout {
    uint8_t map[GROUND_TILES];  // 111 rows of 42 tile codes
    BuildingEntry buildings[BUILDINGS];
    StandTail stands;
    BuildingEntry structures[FIXED_STRUCTURES];
};

#pragma pack(pop)

static_assert(sizeof(StandTail) == 80);
static_assert(sizeof(StadiumLayout) == 6072);

// Cell (i, j) of a footprint anchored at (row, column): the map row is
// row - i - j; the column moves half a step per unit of i - j, rounded as
// the odd rows' half-tile offset requires.
struct GroundCell {
    int row;
    int column;
};
constexpr GroundCell footprint_cell(int row, int column, int i, int j) {
    const int t = i < j ? 1 : 0;
    return {row - i - j, column + (i - j - t + (row % 2)) / 2};
}
constexpr bool cell_on_ground(GroundCell c) {
    return c.row >= 0 && c.row < GROUND_ROWS && c.column >= 0 && c.column <= GROUND_LAST_BUILDING_COLUMN;
}

}  // namespace vlm2
