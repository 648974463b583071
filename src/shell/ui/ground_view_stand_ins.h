// The main screen's walking figures until they walk: each operation keeps
// the name of the real one and is replaced here, in place, by the issue that
// builds the figures.
#pragma once

#include <array>
#include <cstdint>

namespace vlm2::ground_stand_in {

// The walking figures: eight slots, free at x -100, the spawn countdown and
// the path grid. No roads are listed and nobody walks yet.
struct WalkingFigures {
    std::array<int32_t, 8> x{};
    int32_t spawn_countdown = 0;
    std::array<uint8_t, 111 * 42> path_grid{};
};
WalkingFigures& walking_figures();
void list_road_tiles();
void animate_pedestrians();

}  // namespace vlm2::ground_stand_in
