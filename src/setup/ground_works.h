// Works on a ground's tile map that the world, the screens and the data kit
// share: stamping a building's codes, finding the building that covers a
// tile, the shapes of road tiles and the trace of the road network from the
// ground's entrance that tells each building whether fans can reach it.
#pragma once

#include <array>
#include <cstdint>

#include "setup/ground_tiles.h"

namespace vlm2 {

using GroundMap = uint8_t[GROUND_ROWS][GROUND_COLUMNS];

// The diagonal neighbours of a tile, in the order up-right, down-right,
// down-left, up-left; odd rows sit half a tile to the right.
struct TileStep {
    int row, column;
};
constexpr TileStep tile_neighbour(int row, int column, int direction) {
    const int p = row % 2;
    switch (direction) {
        case 0:
            return {row - 1, column + p};
        case 1:
            return {row + 1, column + p};
        case 2:
            return {row + 1, column - 1 + p};
        default:
            return {row - 1, column - 1 + p};
    }
}
// Rows 0..110, columns 0..40: column 41 is never drawn and never a neighbour.
constexpr bool on_usable_ground(int row, int column) {
    return row >= 0 && row < GROUND_ROWS && column >= 0 && column <= GROUND_LAST_BUILDING_COLUMN;
}

// The ground's entrances, which demolition leaves alone.
bool is_protected_road_tile(int column, int row);
inline constexpr int ENTRANCE_COLUMN = 0, ENTRANCE_ROW = 65;

// Writes one of a type's code tables (finished or site) over the footprint
// anchored at (row, column); cells off the usable ground are skipped.
void stamp_template(GroundMap& map, int type, int row, int column, bool finished);
// True when the tile is the building's anchor or one of its cells; then the
// tile becomes the anchor.
bool building_covers_tile(const BuildingEntry& b, int& column, int& row);

// The code drawn for the road tile at (row, column): its road neighbours
// pick the shape, the roads straight above and below refine it.
uint8_t road_tile_shape(const GroundMap& map, int row, int column);

// Every building's road link: 1 when its ring or footprint touches the road
// network joined to the entrance at (0, 65), else 2 for an outlet next to a
// side stand (the first four structures), else 0.
void update_road_connections(const GroundMap& map, BuildingEntry (&buildings)[BUILDINGS],
                             const BuildingEntry (&structures)[FIXED_STRUCTURES]);

// Whether a ground stands on the common plan every layout is built on:
// each fixed structure of its planned type where the plan anchors it (the
// record without a footprint not in use), and the map holding the
// structure's finished tiles over its footprint. The screens find the
// stands, the pitch and the offices by those tiles alone. The first fault
// found, or None.
enum class PlanFault { None, StructureType, StructurePlace, PitchTiles, StructureTiles };
PlanFault ground_plan_fault(const GroundMap& map, const BuildingEntry (&structures)[FIXED_STRUCTURES]);

// The OR of a zone map's bytes under a building's footprint.
uint8_t footprint_zone_bits(const uint8_t* zones, int type, int row, int column);

}  // namespace vlm2
