// The pixels of the main screen below the navigation bar that no visible
// tile of any stadium layout reaches: there the screen shows the room's
// picture (the grass) whatever the manager's ground, so a snapshot of the
// main screen can be told by them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "setup/ground_tiles.h"
#include "setup/stadium_layout.h"

namespace vlm2::test {

inline std::vector<bool> ground_free_pixels(const std::filesystem::path& stadiums_map) {
    constexpr int W = 640, H = 480, TOP = 43;
    std::vector<bool> free(static_cast<std::size_t>(W) * H, false);
    for (int y = TOP; y < H; ++y)
        for (int x = 0; x < W; ++x) free[static_cast<std::size_t>(y * W + x)] = true;
    std::ifstream in(stadiums_map, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    for (std::size_t at = 0; at + STADIUM_LAYOUT_BYTES <= bytes.size(); at += STADIUM_LAYOUT_BYTES)
        for (int r = 0; r < GROUND_ROWS; ++r)
            for (int c = 0; c < GROUND_COLUMNS; ++c) {
                const auto code = static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(r * GROUND_COLUMNS + c)]);
                const TileDescriptor& d = TILE_DESCRIPTORS[code];
                // A road is drawn through one of its 16 x 8 shapes.
                const bool road = code == TILE_ROAD;
                if (!d.visible && !road) continue;
                const GroupSize s = road ? GroupSize{TILE_W, TILE_H} : GROUND_GROUP_SIZES[d.sprite];
                const int x1 = tile_x(r, c), y2 = tile_base(r) + (road ? 0 : d.y_offset);
                for (int y = y2 - s.h; y < y2; ++y)
                    for (int x = x1; x < x1 + s.w; ++x)
                        if (x >= 0 && x < W && y >= TOP && y < H) free[static_cast<std::size_t>(y * W + x)] = false;
            }
    return free;
}

// The share of those pixels where a snapshot shows the room's picture.
inline double share_of_ground_free_pixels(const std::vector<uint8_t>& shot, const std::vector<uint8_t>& picture,
                                          const std::vector<bool>& free) {
    if (shot.size() != picture.size() || shot.size() != free.size()) return 0;
    long same = 0, all = 0;
    for (std::size_t i = 0; i < shot.size(); ++i) {
        if (!free[i]) continue;
        ++all;
        same += shot[i] == picture[i];
    }
    return all == 0 ? 0 : static_cast<double>(same) / static_cast<double>(all);
}

}  // namespace vlm2::test
