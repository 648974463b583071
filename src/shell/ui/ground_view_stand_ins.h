// The main screen's ground view until the stadium's tile map is in the game.
// Each operation keeps the name of the real one and is replaced here, in
// place, by the issue that builds the ground view, the building placement
// and the walking figures. The ground stands in mainscr.pic as the data kit
// draws it (shell/ui/ground_stand_in_art.h); these label its blocks and paint
// their ids into the hit layer, so every area of the main screen can be
// hovered and clicked.
#pragma once

#include <array>
#include <cstdint>

namespace vlm2::ground_stand_in {

// The stand pictures are part of mainscr.pic: nothing to load.
void load_stand_pictures();
// No parked cars vary yet.
void reset_tile_animations();
void start_tile_animations();
// The blocks' labels over the ground, into the current target.
void draw_ground_map();
// Every block's silhouette in its area id, into the current target.
void draw_ground_hit_layer();
// The outlet record (8 x kind + slot) under the pointer among the outlets of
// a hit layer 11..19: the first of that kind the club has built; -1 none.
int32_t pick_building_at_pointer(int32_t layer);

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
