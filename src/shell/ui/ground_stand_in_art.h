// The club's ground on the main screen as the data kit draws it into
// mainscr.pic, for as long as the stadium's tile map is not drawn over it:
// the isometric projection of the picture and the blocks that stand for the
// pitch, the four stands, the floodlights at the corners, the club's
// buildings and the car park, each with the hit-layer id the main screen
// reads under the pointer and the label drawn on it. Shared by the data kit
// (the picture) and the game (labels and hit layer), so the two agree.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace vlm2 {

// Ground point (u, v) at height h on the screen: x = 300 + 3 (u - v) / 4,
// y = 110 + 3 (u + v) / 8 - h.
inline constexpr int GROUND_ISO_X0 = 300, GROUND_ISO_Y0 = 110;
constexpr std::pair<int, int> ground_iso(int u, int v, int h = 0) {
    return {GROUND_ISO_X0 + (u - v) * 3 / 4, GROUND_ISO_Y0 + (u + v) * 3 / 8 - h};
}
// The ground point under a screen pixel.
constexpr std::pair<int, int> ground_point_at(int x, int y) {
    const int a = (x - GROUND_ISO_X0) * 4 / 3, b = (y - GROUND_ISO_Y0) * 8 / 3;
    return {(a + b) / 2, (b - a) / 2};
}

// A floodlight's mast and lamp around its foot.
inline constexpr int FLOODLIGHT_HEIGHT = 80, FLOODLIGHT_LAMP_LEFT = 7, FLOODLIGHT_LAMP_RIGHT = 8;

// A block on the ground from (u1, v1) to (u2, v2), h high; a floodlight
// stands at (u1, v1).
struct GroundBlock {
    int id;  // the hit layer: the main screen's area id
    int u1, v1, u2, v2, h;
    bool floodlight;
    const char* label;
};

inline constexpr GroundBlock GROUND_PITCH{1, 60, 60, 300, 220, 0, false, "Pitch"};
// Terraces: six rows rising away from the pitch, the highest 18 high.
inline constexpr int STAND_HEIGHT = 18;
inline constexpr GroundBlock GROUND_NORTH_STAND{8, 8, 50, 54, 230, STAND_HEIGHT, false, "North Stand"};
inline constexpr GroundBlock GROUND_EAST_STAND{9, 50, 8, 310, 54, STAND_HEIGHT, false, "East Stand"};
inline constexpr GroundBlock GROUND_SOUTH_STAND{2, 306, 50, 352, 230, STAND_HEIGHT, false, "South Stand"};
inline constexpr GroundBlock GROUND_WEST_STAND{10, 50, 226, 310, 266, STAND_HEIGHT, false, "West Stand"};
inline constexpr GroundBlock GROUND_NW_FLOODLIGHT{21, 20, 250, 20, 250, FLOODLIGHT_HEIGHT, true, nullptr};
inline constexpr GroundBlock GROUND_NE_FLOODLIGHT{22, 20, 20, 20, 20, FLOODLIGHT_HEIGHT, true, nullptr};
inline constexpr GroundBlock GROUND_SW_FLOODLIGHT{23, 340, 250, 340, 250, FLOODLIGHT_HEIGHT, true, nullptr};
inline constexpr GroundBlock GROUND_SE_FLOODLIGHT{24, 340, 20, 340, 20, FLOODLIGHT_HEIGHT, true, nullptr};
// One building holds both offices: the chairman's half nearer the top.
inline constexpr int OFFICES_U1 = -150, OFFICES_U2 = -30, OFFICES_SPLIT_U = -90;
inline constexpr GroundBlock GROUND_CHAIRMAN_OFFICE{4, OFFICES_U1, 20, OFFICES_SPLIT_U, 110, 46, false, "Chairman"};
inline constexpr GroundBlock GROUND_MANAGER_OFFICE{5, OFFICES_SPLIT_U, 20, OFFICES_U2, 110, 46, false, "Manager"};
inline constexpr GroundBlock GROUND_BANK{3, -150, 150, -40, 250, 28, false, "Bank"};
inline constexpr GroundBlock GROUND_SHOP{14, 150, 320, 230, 380, 24, false, "Shop"};
inline constexpr GroundBlock GROUND_CAR_PARK{20, 390, -10, 520, 110, 6, false, "Car Park"};

// In drawing order: a later block covers an earlier one where they meet.
inline constexpr std::array<GroundBlock, 14> GROUND_BLOCKS{
    GROUND_PITCH,          GROUND_NORTH_STAND,   GROUND_EAST_STAND,    GROUND_SOUTH_STAND,   GROUND_WEST_STAND,
    GROUND_NE_FLOODLIGHT,  GROUND_SE_FLOODLIGHT, GROUND_NW_FLOODLIGHT, GROUND_SW_FLOODLIGHT, GROUND_CHAIRMAN_OFFICE,
    GROUND_MANAGER_OFFICE, GROUND_BANK,          GROUND_SHOP,          GROUND_CAR_PARK};

// The screen rectangle round a block, inclusive.
struct ScreenBox {
    int x1, y1, x2, y2;
};
constexpr ScreenBox ground_block_box(const GroundBlock& b) {
    if (b.floodlight) {
        const auto [x, y] = ground_iso(b.u1, b.v1);
        return {x - FLOODLIGHT_LAMP_LEFT, y - FLOODLIGHT_HEIGHT, x + FLOODLIGHT_LAMP_RIGHT, y};
    }
    const std::array<std::pair<int, int>, 4> corners{ground_iso(b.u1, b.v1), ground_iso(b.u2, b.v1),
                                                     ground_iso(b.u1, b.v2), ground_iso(b.u2, b.v2)};
    ScreenBox box{corners[0].first, corners[0].second - b.h, corners[0].first, corners[0].second};
    for (const auto& [x, y] : corners) {
        box.x1 = std::min(box.x1, x);
        box.x2 = std::max(box.x2, x);
        box.y1 = std::min(box.y1, y - b.h);
        box.y2 = std::max(box.y2, y);
    }
    return box;
}

// Whether the block covers a screen pixel: its ground, its top or a face.
constexpr bool ground_block_covers(const GroundBlock& b, int x, int y) {
    const ScreenBox box = ground_block_box(b);
    if (x < box.x1 || x > box.x2 || y < box.y1 || y > box.y2) return false;
    if (b.floodlight) return true;
    for (int z = 0; z <= b.h; ++z) {
        const auto [u, v] = ground_point_at(x, y + z);
        if (u >= b.u1 && u <= b.u2 && v >= b.v1 && v <= b.v2) return true;
    }
    return false;
}

// Where a block's label goes: the middle of its top.
constexpr std::pair<int, int> ground_block_label_at(const GroundBlock& b) {
    return ground_iso((b.u1 + b.u2) / 2, (b.v1 + b.v2) / 2, b.h);
}

}  // namespace vlm2
