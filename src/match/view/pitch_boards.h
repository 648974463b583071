// The advertising boards along the far touchline of the match picture. At a
// human manager's own ground they carry the advertisers that hold his
// boards; elsewhere the picture's own boards stand as they are drawn.
#pragma once

#include <array>
#include <cstdint>

#include "records/manager_slot.h"

namespace vlm2 {

// The picture's boards: seven panels side by side, 92 pixels apart from
// x 0, their faces from x + 1 to x + 91 on rows 39 to 48, in a dark strip
// (as the data kit paints them).
inline constexpr int PITCH_BOARDS = 7, PITCH_BOARD_STEP = 92, PITCH_BOARD_TOP = 39, PITCH_BOARD_BOTTOM = 48;

// The advertiser on each panel: the holders of the manager's board spaces
// in the order of the spaces, one panel a space; -1 for a panel whose space
// is empty.
std::array<int, PITCH_BOARDS> pitch_board_advertisers(const ManagerSlot& slot);

// Writes those advertisers' names over the panels of the drawing buffer,
// each panel kept in its own colours, and copies the strip into the picture
// buffer so that the viewer's erasing keeps them.
void draw_pitch_board_advertisers(const ManagerSlot& slot);

}  // namespace vlm2
