// The ground view: the tile under the pointer, the changed-area redraw,
// the stand pictures that follow each stand's state, and the ground of
// every stadium layout drawn on the main screen.
#include "admin/ground_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "records/manager_slot.h"
#include "setup/ground_works.h"
#include "setup/load_file.h"
#include "setup/packed_files.h"
#include "setup/stadium_layout.h"
#include "shell/desk_fixture.h"
#include "shell/dos/screen.h"
#include "shell/dos/startup.h"
#include "top/main_screen.h"

namespace vlm2::test {
namespace {

TEST(GroundPointer, EveryPixelInsideATilesDiamondFindsThatTile) {
    for (const auto& [row, column] : {std::pair{40, 10}, std::pair{41, 11}, std::pair{2, 3}, std::pair{109, 39}}) {
        const int x0 = tile_x(row, column), mid_y = tile_base(row) - 4;
        int inside = 0;
        for (int y = mid_y - 4; y < mid_y + 4; ++y)
            for (int x = x0; x < x0 + 16; ++x) {
                // Pixel centres well inside the 16 x 8 diamond.
                const double dx = (x + 0.5 - (x0 + 8)) / 8, dy = (y + 0.5 - mid_y) / 4;
                if ((dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy) > 0.8) continue;
                ++inside;
                const TileAt t = tile_under_point(x, y);
                EXPECT_EQ(t.row, row) << x << "," << y;
                EXPECT_EQ(t.column, column) << x << "," << y;
            }
        EXPECT_GT(inside, 30);
    }
}

TEST(GroundPointer, PointsNearTheTopEdgeIndexTheTableWithNonNegativeRemainders) {
    // (y - 3) mod 8 is negative for y < 3: taken as 5, 6, 7.
    struct Case {
        int x, y, column, row;
    };
    for (const Case& c : {Case{5, 0, 1, -8}, Case{5, 1, 1, -8}, Case{5, 2, 1, -8}, Case{0, 2, 0, -9},
                          Case{15, 1, 1, -9}, Case{8, 3, 1, -10}})
        EXPECT_EQ((std::pair{tile_under_point(c.x, c.y).column, tile_under_point(c.x, c.y).row}),
                  (std::pair{c.column, c.row}))
            << c.x << "," << c.y;
}

class GroundViewTest : public DeskTest {
protected:
    void SetUp() override {
        start_game(1);
        main_screen_setup();
        // The room's picture as its file holds it, without the ground the
        // set-up drew into it.
        load_picture("mainscr.pic", std::span<std::byte, PICTURE_BYTES>(reinterpret_cast<std::byte*>(picture_buffer()),
                                                                        PICTURE_BYTES));
    }
    // Picture `index` of a bank, unpacked as the file holds it.
    static std::vector<uint8_t> bank_picture(const std::filesystem::path& file, int index, std::size_t bytes) {
        std::FILE* f = std::fopen(file.c_str(), "rb");
        std::vector<uint8_t> out(bytes);
        if (f == nullptr) return {};
        uint8_t at[4] = {};
        std::fseek(f, 4 * index, SEEK_SET);
        if (std::fread(at, 1, 4, f) != 4) return {};
        std::fseek(f, static_cast<long>(uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3]),
                   SEEK_SET);
        out.resize(unpack_pak_stream(f, std::as_writable_bytes(std::span(out))));
        set_packed_stream(nullptr);
        std::fclose(f);
        return out;
    }
    static std::vector<uint8_t> group_data(int first, int count) {
        const int32_t from = ground_group_offset(first), to = ground_group_offset(first + count);
        return {work_buffer().begin() + from, work_buffer().begin() + to};
    }
};

TEST_F(GroundViewTest, OnlyTheChangedTilesRectangleIsRedrawn) {
    mark_ground_changed();
    EXPECT_TRUE(redraw_changed_ground());
    EXPECT_FALSE(redraw_changed_ground());  // nothing changed since
    ManagerSlot& ms = current_slot();
    ms.ground_map[60][10] = 165;
    ms.ground_map[60][30] = 166;
    ASSERT_TRUE(redraw_changed_ground());
    const GroundRect r = last_ground_redraw();
    EXPECT_EQ(r.x1, 128);
    EXPECT_EQ(r.x2, 496);
    EXPECT_EQ(r.y1, 4 * 60 - 124);
    EXPECT_EQ(r.y2, 4 * 60 + 62);
    // The decoration is on the screen now.
    EXPECT_NE(screen_buffer(0)[(tile_base(60) - 3) * SCREEN_W + tile_x(60, 10) + 8],
              picture_buffer()[(tile_base(60) - 3) * SCREEN_W + tile_x(60, 10) + 8]);
}

TEST_F(GroundViewTest, CarParksOnTheMapsEdgesVaryWithoutTouchingAnythingOffTheMap) {
    // Middle strips in rows 0 and 1 have their side strips above the map;
    // those in columns 0 and 40 one of them past its side.
    ManagerSlot& ms = current_slot();
    std::memset(ms.ground_map, TILE_GRASS, sizeof ms.ground_map);
    const std::pair<int, int> middles[] = {{0, 5}, {1, 20}, {1, 40}, {6, 0}, {6, 40}};
    for (const auto& [row, column] : middles) ms.ground_map[row][column] = CAR_PARK_MIDDLE;
    const auto* const slot = reinterpret_cast<const uint8_t*>(&ms);
    const std::vector<uint8_t> kept(slot, slot + sizeof ms);
    const std::size_t map_from = offsetof(ManagerSlot, ground_map), map_to = map_from + sizeof ms.ground_map;
    bool varied_top = false;
    for (int run = 0; run < 32; ++run) {
        start_tile_animations();
        const uint8_t* const was = kept.data();
        ASSERT_TRUE(std::equal(slot, slot + map_from, was)) << run;
        ASSERT_TRUE(std::equal(slot + map_to, slot + sizeof ms, was + map_to)) << run;
        varied_top = varied_top || ms.ground_map[0][5] == CAR_PARK_VARIED + 1;
        // Only the car parks' own strips change look.
        for (int r = 0; r < GROUND_ROWS; ++r)
            for (int c = 0; c < GROUND_COLUMNS; ++c) {
                const uint8_t t = ms.ground_map[r][c];
                ASSERT_TRUE(t == TILE_GRASS || (t >= CAR_PARK_LEFT && t <= CAR_PARK_VARIED + 2)) << r << "," << c;
            }
        reset_tile_animations();
        for (const auto& [row, column] : middles) ASSERT_EQ(ms.ground_map[row][column], CAR_PARK_MIDDLE);
    }
    EXPECT_TRUE(varied_top);
}

TEST_F(GroundViewTest, ASideUnderWorksShowsItsWorksPictureInBothBanks) {
    ManagerSlot& ms = current_slot();
    for (int side = 0; side < 4; ++side) {
        SCOPED_TRACE(side);
        const int type = POSITION_TYPE[static_cast<std::size_t>(side)];
        const int big = BIG_PICTURE_GROUP[static_cast<std::size_t>(side)];
        const int small = SMALL_PICTURE_GROUP[static_cast<std::size_t>(side)];
        const std::vector<uint8_t> works_big =
            bank_picture(root_ / STAND_BIG_FILE, 26 * side, static_cast<std::size_t>(big_picture_bytes(side)));
        const std::vector<uint8_t> works_small =
            bank_picture(root_ / STAND_SMALL_FILE, 26 * side, STAND_PICTURE_W * STAND_PICTURE_H);
        ASSERT_EQ(works_big.size(), static_cast<std::size_t>(big_picture_bytes(side)));
        const uint8_t kept = ms.stand_flags[side];
        ms.stand_flags[side] = static_cast<uint8_t>(kept | STAND_WORKS);
        load_stand_pictures();
        EXPECT_EQ(group_data(big, building_strips(type)), works_big);
        EXPECT_EQ(group_data(small, 1), works_small);
        ms.stand_flags[side] = kept;
        load_stand_pictures();
        EXPECT_NE(group_data(big, building_strips(type)), works_big);
    }
}

TEST_F(GroundViewTest, EveryLayoutDrawsItsGroundOverTheGrass) {
    // Chosen points of the common plan: the halfway line and a stripe of
    // the pitch, the left entrance's road, every structure's front.
    const GroundCell pitch = planned_anchor(GROUND_PLAN[4]);
    // Ground point (u, v) of the pitch: x = ox + 8 (u - v), y = oy - 4 (u + v).
    const int ox = tile_x(pitch.row, pitch.column) + 8, oy = tile_base(pitch.row);
    for (int layout = 0; layout < 6; ++layout) {
        SCOPED_TRACE(layout);
        ASSERT_TRUE(load_stadium_layout(layout));
        reset_tile_animations();
        load_stand_pictures();
        set_draw_target(0);
        buffer_from_image(picture_buffer());
        draw_ground_map();
        const uint8_t* a = screen_buffer(0);
        auto pixel = [&](int x, int y) { return a[y * SCREEN_W + x]; };
        // The halfway line (u 14, v 10) is white; (20, 10) is a grass stripe.
        EXPECT_EQ(pixel(ox + 32, oy - 96), 15);
        const uint8_t grass = pixel(ox + 80, oy - 120);
        EXPECT_TRUE(grass >= 96 && grass < 112) << int{grass};
        // The entrance road at (0, 65) is tarmac, not the grass under it.
        const int rx = tile_x(65, 0) + 8, ry = tile_base(65) - 4;
        EXPECT_NE(pixel(rx, ry), picture_buffer()[ry * SCREEN_W + rx]);
        // Every structure stands on the screen: its strips hide the grass
        // at the middle of its footprint (a corner plot without a stand
        // holds only its floodlight).
        for (std::size_t k = 0; k < GROUND_PLAN.size(); ++k) {
            const PlannedStructure& s = GROUND_PLAN[k];
            const BuildingTemplate& t = building_template(s.type);
            if (t.w == 0) continue;
            if (k >= 9 && current_slot().stand_capacity[4 + (k == 9 ? 3 : k == 10 ? 0 : k == 11 ? 2 : 1)] == 0)
                continue;
            const GroundCell at = planned_anchor(s);
            const GroundCell mid = footprint_cell(at.row, at.column, t.d / 2, t.w / 2);
            const int x = tile_x(mid.row, mid.column) + 8, y = tile_base(mid.row) - 4;
            if (y >= SCREEN_H) continue;
            EXPECT_NE(pixel(x, y), picture_buffer()[y * SCREEN_W + x]) << int{s.type};
        }
    }
}

}  // namespace
}  // namespace vlm2::test
