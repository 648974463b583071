// The club's ground: the sheet ground.bit (every tile's sprite, the strips
// of every building and structure, the walking figures, the decorations and
// the panel pictures), the stand picture banks stadium.bit and gistad.bit
// (one picture per stand position and state) and managers.bit (the
// manager's office of each division). Sizes come from setup/ground_tiles.h,
// which the game binds the sheet with.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace vlm2::media {

// The raw sheet: every group's pixels, row after row, in group order.
std::vector<std::uint8_t> draw_ground_sheet();
// A picture bank: 120 big-endian offsets, then one packed stream per
// picture (big: the stand's strips as drawn on the ground; small: the
// 144 x 112 panel picture).
std::vector<std::uint8_t> draw_stand_bank(bool big);
// One office block per division.
std::vector<std::uint8_t> draw_manager_offices();
// The grass the map is drawn over (the main screen's picture below the top
// bar), mown in bands.
void draw_ground_grass(Canvas& c);

}  // namespace vlm2::media
