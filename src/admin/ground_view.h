// The club's ground as an isometric picture: the 247 groups of the ground
// sprite sheet bound over the loaded "ground.bit", the stand pictures that
// follow each stand's kind, covers, boxes and works, the drawing of the
// current manager's tile map and of its hit layer, the redraw of only the
// changed part, the pointer's tile and the outlet under the pointer.
#pragma once

#include <cstdint>
#include <span>

#include "common/ground_sprites.h"
#include "shell/dos/sprites.h"

namespace vlm2 {

// The ground sprite set (groups double as sprite numbers).
std::span<SpriteFrameHeader> ground_sprite_set();
// Binds the 247 headers over the ground sheet in the work buffer; run after
// every load of "ground.bit" (other rooms' sheets share the buffer).
void bind_ground_sheet();
// The season engine's binding after it builds or loads a game.
GroundSprites& screen_ground_sprites();

// Unpacks each stand position's big and small picture into its groups and
// the manager's office of his division; files that are missing load nothing.
void load_stand_pictures();
// The small picture of one position only.
void load_stand_picture(int position);
// Forgets the picture banks' offset tables (the world's reset).
void reset_stand_picture_tables();

void draw_ground_map();
void draw_ground_hit_layer();
void mark_ground_changed();
// Redraws and presents the screen rectangle over the tiles changed since
// the last call; returns that rectangle's presence (false: nothing changed).
bool redraw_changed_ground();
// The rectangle the last redraw covered, inclusive.
struct GroundRect {
    int32_t x1, y1, x2, y2;
};
GroundRect last_ground_redraw();

// The parked cars' second look, in the map itself.
void start_tile_animations();
void reset_tile_animations();

// The code drawn for the current manager's road tile.
uint8_t road_tile_shape(int row, int column);

// The tile under a screen point: the pointer's, and the one a walking figure
// stands on (the point of its left edge and feet).
struct TileAt {
    int column, row;
};
TileAt tile_under_point(int32_t x, int32_t y);

// The outlet record (8 x kind + slot) under the pointer among the tiles of
// hit layer 11..19, the front-most winning; -1 none.
int32_t pick_building_at_pointer(int32_t layer);

}  // namespace vlm2
