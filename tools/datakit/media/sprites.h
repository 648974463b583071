// The interface sprite sheets: pointer.spr and tools.bit.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace vlm2::media {

struct SpriteGroup {
    int width;
    int height;
    int frames;
};

// The group layout the program's header tables give each sheet.
extern const std::vector<SpriteGroup> POINTER_GROUPS;
extern const std::vector<SpriteGroup> TOOLS_GROUPS;

std::vector<Canvas> draw_pointer_frames();
std::vector<Canvas> draw_tools_frames();

// The normal (raised) navigation-bar icon of bar position 1..24, 26 x 26, as
// the room pictures show it; the pressed forms are tools.bit frames 66..89.
Canvas draw_nav_icon(int position, bool pressed, bool greyed);

// Frames laid one after another, each row after row, checked against the groups.
std::vector<std::uint8_t> pack_sheet(const std::vector<Canvas>& frames, const std::vector<SpriteGroup>& groups);

}  // namespace vlm2::media
