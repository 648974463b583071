// The walking figures of the main screen: up to eight fans who come in at
// the ground's two entrances and walk the roads to a finished outlet that
// the road reaches, drawn into the ground so that nearer buildings cover
// them. Nothing of it is saved and it changes nothing in the game.
#pragma once

#include <array>
#include <cstdint>

#include "records/stadium_records.h"

namespace vlm2 {

inline constexpr int PEDESTRIANS = 8;
inline constexpr int32_t PEDESTRIAN_FREE = -100;  // x of a free slot

struct Pedestrian {
    int32_t x = PEDESTRIAN_FREE;  // left edge on the screen
    int32_t y = 0;                // feet
    int32_t target_column = 0;
    int32_t target_row = 0;
    int32_t direction = 0;  // 0 up-right, 1 down-right, 2 down-left, 3 up-left
    int32_t steps = 0;      // pixels since the last tile, 0..8
    int32_t frame = 0;      // walk cycle 0..7
    uint8_t arrived = 0;
    uint8_t look = 0;  // 0, 8, 16 or 24
};

struct PedestrianState {
    std::array<Pedestrian, PEDESTRIANS> slots{};
    int32_t active = 0;
    int32_t spawn_countdown = 0;
    // Every road tile (column, row) of the map in map order, ended by -1.
    std::array<int16_t, 2 * (GROUND_ROWS * GROUND_COLUMNS + 1)> road_tiles{};
    // Bit k marks the tiles of figure k's path.
    std::array<std::array<uint8_t, GROUND_COLUMNS>, GROUND_ROWS> path{};
    std::array<std::array<int16_t, GROUND_COLUMNS>, GROUND_ROWS> numbers{};
    int32_t keep_alive = 0;
};
PedestrianState& pedestrians();

// Before the main screen's first tick: every slot free, no paths, the road
// tiles listed and the first figure due in 50..149 ticks.
void reset_pedestrians();
void list_road_tiles();
// One tick: a figure may start, every figure steps a pixel and is drawn.
void animate_pedestrians();

// The steps of the planning and walking.
bool plan_pedestrian_path(int slot);
// The first neighbour (up-right, down-right, down-left, up-left) that is
// road and unnumbered or numbered above `number`; false when none.
bool step_road_search(int& column, int& row, int32_t number);
// The tile's number when one of its road neighbours is unnumbered or numbered
// more than one above it; 0 otherwise.
int32_t resume_road_search(int column, int row);
// The neighbour with the smallest number above 0 below the tile's.
bool step_back_on_path(int& column, int& row);
// Clears bit k at the tile; the direction of the first neighbour on figure
// k's path, or -1.
int32_t next_path_direction(int column, int row, int slot);

}  // namespace vlm2
