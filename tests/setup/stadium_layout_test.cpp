// Loading a starting ground: the record copied into the current manager's
// slot, zone bits derived only inside the map and only where none are set,
// free records untouched, grass varied, and bad layout numbers and building
// types refused without harm.
#include "setup/stadium_layout.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "season/manager_slot.h"
#include "season/random.h"
#include "season/world.h"
#include "setup/file_access.h"
#include "setup/stadium_layout_file.h"
#include "setup/world_loading.h"
#include "support/scratch_dir.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;

TimeOfDay fixed_clock() { return TimeOfDay{0, 0, 1, 0}; }

class StadiumLayoutLoad : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = scratch_.path();
        opener_ = std::make_unique<ScopedFileOpener>(directory_opener(dir_));
        reset_world();
        seed_random(99, fixed_clock);
        manager_count = 2;
        ground_zone_map.fill(0);
    }
    void TearDown() override { opener_.reset(); }
    void write_layouts(const std::vector<StadiumLayout>& layouts, std::size_t cut = 0) {
        std::ofstream out(dir_ / "stadiums.map", std::ios::binary);
        const std::size_t bytes = layouts.size() * sizeof(StadiumLayout) - cut;
        out.write(reinterpret_cast<const char*>(layouts.data()), static_cast<std::streamsize>(bytes));
    }
    static StadiumLayout plain_layout(uint8_t tile = 1) {
        StadiumLayout l{};
        std::memset(l.map, tile, sizeof(l.map));
        return l;
    }
    test::ScratchDir scratch_{"stadium"};
    fs::path dir_;
    std::unique_ptr<ScopedFileOpener> opener_;
};

TEST_F(StadiumLayoutLoad, CopiesTheRecordAndDerivesZoneBitsInsideTheMap) {
    StadiumLayout second = plain_layout(7);
    // A stall (2 x 1) anchored at row 50, column 10, and a car park (3 x 3)
    // at row 1 whose footprint reaches above row 0.
    second.buildings[0] = BuildingEntry{1, 1, 10, 50, 0, 0, 0, 0};
    second.buildings[72] = BuildingEntry{10, 1, 5, 1, 0, 0, 0, 0};
    second.buildings[8] = BuildingEntry{1, 1, 20, 60, 0, 0, 0x40, 0};  // keeps its bits
    second.buildings[9] = BuildingEntry{1, 0, 20, 70, 0, 123, 0, 0};   // a free record
    second.stands.capacity[2] = 10000;
    second.structures[4].type = 15;
    write_layouts({plain_layout(), second});

    // Zone byte of each tile: 1 in the stall's cells, 2 in rows 0 and 1.
    for (int j = 0; j < 1; ++j)
        for (int k = 0; k < 2; ++k) {
            const GroundCell c = footprint_cell(50, 10, j, k);
            ground_zone_map[c.row * GROUND_COLUMNS + c.column] = 1;
        }
    for (int col = 0; col < GROUND_COLUMNS; ++col) ground_zone_map[col] = ground_zone_map[GROUND_COLUMNS + col] = 2;
    ground_zone_map[40 * GROUND_COLUMNS + 30] = 0x80;  // under nothing

    current_manager = 1;
    ASSERT_TRUE(load_stadium_layout(1));
    const ManagerSlot& ms = manager_slots[1];
    EXPECT_EQ(ms.stand_capacity[2], 10000);
    EXPECT_EQ(ms.fixed_structures[4].type, 15);
    EXPECT_EQ(ms.buildings[0].zone_bits, 1);
    EXPECT_EQ(ms.buildings[0].age_weeks, 3);
    EXPECT_EQ(ms.buildings[72].zone_bits, 2) << "only the cells inside the map count";
    EXPECT_EQ(ms.buildings[8].zone_bits, 0x40);
    EXPECT_EQ(ms.buildings[8].age_weeks, 3);
    EXPECT_EQ(ms.buildings[9].age_weeks, 0);
    EXPECT_EQ(ms.buildings[9].wear, 123);
    EXPECT_EQ(ms.ground_map[0][0], 7);
    // The other manager's ground is untouched.
    EXPECT_EQ(manager_slots[0].ground_map[0][0], 0);
    EXPECT_EQ(manager_slots[0].stand_capacity[2], 0);
}

TEST_F(StadiumLayoutLoad, GrassVariesOnlyOnPlainGrassBelowRowThree) {
    write_layouts({plain_layout(TILE_GRASS)});
    current_manager = 0;
    ASSERT_TRUE(load_stadium_layout(0));
    int varied = 0;
    for (int r = 0; r < GROUND_ROWS; ++r)
        for (int c = 0; c < GROUND_COLUMNS; ++c) {
            const uint8_t t = manager_slots[0].ground_map[r][c];
            if (t == TILE_GRASS) continue;
            ASSERT_GE(t, 165);
            ASSERT_LE(t, 171);
            EXPECT_GE(r, 3);
            ++varied;
        }
    EXPECT_GE(varied, 1);
    EXPECT_LE(varied, 64);

    // Tiles that are not plain grass never change.
    write_layouts({plain_layout(50)});
    ASSERT_TRUE(load_stadium_layout(0));
    for (int r = 0; r < GROUND_ROWS; ++r)
        for (int c = 0; c < GROUND_COLUMNS; ++c) ASSERT_EQ(manager_slots[0].ground_map[r][c], 50);
}

TEST_F(StadiumLayoutLoad, BadNumbersAndTypesAndFilesLeaveTheGroundAlone) {
    StadiumLayout l = plain_layout(9);
    l.buildings[0] = BuildingEntry{-5, 1, 10, 50, 0, 0, 0, 0};  // type outside the shape table
    l.buildings[1] = BuildingEntry{100, 1, 10, 50, 0, 0, 0, 0};
    for (int i = 0; i < GROUND_TILES; ++i) ground_zone_map[i] = 4;
    write_layouts({l, plain_layout(3)}, 100);  // the second record is cut short
    current_manager = 0;
    ASSERT_TRUE(load_stadium_layout(0));
    EXPECT_EQ(manager_slots[0].buildings[0].zone_bits, 0);
    EXPECT_EQ(manager_slots[0].buildings[1].zone_bits, 0);
    EXPECT_EQ(manager_slots[0].buildings[1].age_weeks, 3);

    for (int layout : {1, 2, 255, -1}) {
        SCOPED_TRACE(layout);
        EXPECT_FALSE(load_stadium_layout(layout));
        EXPECT_EQ(manager_slots[0].ground_map[0][0], 9) << "the ground the slot held stays";
    }
    fs::remove(dir_ / "stadiums.map");
    EXPECT_FALSE(load_stadium_layout(0));
    EXPECT_EQ(manager_slots[0].ground_map[0][0], 9);
}

}  // namespace
}  // namespace vlm2
