// Loading a starting ground: the record copied into the current manager's
// slot, zone bits derived only inside the map and only where none are set,
// free records untouched, grass varied, and bad layout numbers and building
// types refused without harm. A saved ground off the common plan built
// again from its layout, keeping its stands; one on the plan left alone.
#include "setup/stadium_layout.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "records/manager_slot.h"
#include "records/random.h"
#include "records/world.h"
#include "setup/file_access.h"
#include "setup/ground_works.h"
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

// A layout on the common plan: every structure stamped where the plan puts
// it on open grass, and a programme stand of its own.
StadiumLayout planned_layout() {
    StadiumLayout l{};
    std::memset(l.map, TILE_GRASS, sizeof l.map);
    GroundMap& map = *reinterpret_cast<GroundMap*>(l.map);
    for (int s = 0; s < FIXED_STRUCTURES; ++s) {
        const PlannedStructure& plan = GROUND_PLAN[static_cast<std::size_t>(s)];
        BuildingEntry& e = l.structures[s];
        e.type = plan.type;
        if (building_template(plan.type).w == 0) continue;
        const GroundCell at = planned_anchor(plan);
        e.in_use = 1;
        e.row = static_cast<int16_t>(at.row);
        e.column = static_cast<int16_t>(at.column);
        stamp_template(map, plan.type, at.row, at.column, true);
    }
    l.buildings[0] = BuildingEntry{0, 1, 3, 100, 0, 0, 0, 1};
    stamp_template(map, 0, 100, 3, true);
    for (int p = 0; p < STAND_POSITIONS; ++p) {
        l.stands.flags[p] = STAND_TERRACES;
        l.stands.capacity[p] = 2000;
    }
    l.stands.built[0] = 1;
    return l;
}

// A saved ground of the older arrangement: the structures where the plan
// puts them, their tiles strips along one edge and the rest covered, an
// outlet elsewhere; the stands improved since, the structures worn.
TEST_F(StadiumLayoutLoad, AGroundOffThePlanIsBuiltFromItsLayoutKeepingItsStands) {
    const StadiumLayout layout = planned_layout();
    write_layouts({planned_layout(), layout});
    ManagerSlot& ms = manager_slots[0];
    std::memcpy(ms.ground_map, layout.map, sizeof ms.ground_map);
    std::memcpy(ms.fixed_structures, layout.structures, sizeof ms.fixed_structures);
    for (const BuildingEntry& e : ms.fixed_structures) {
        const BuildingTemplate& t = building_template(e.type);
        for (int i = 0; i < t.d; ++i)
            for (int j = 0; j < t.w; ++j) {
                const GroundCell c = footprint_cell(e.row, e.column, i, j);
                if (on_usable_ground(c.row, c.column)) ms.ground_map[c.row][c.column] = i == 0 ? 39 + j : TILE_COVERED;
            }
    }
    ms.buildings[1] = BuildingEntry{0, 1, 30, 20, 3, 0, 0, 2};
    ms.ground_map[20][30] = 0;
    ms.buildings_per_kind[0] = 1;
    ms.stand_flags[2] = STAND_SEATING | STAND_COVERED | STAND_BOXES;
    ms.stand_capacity[2] = 10000;
    ms.stand_works[5] = 12;
    ms.box_kind[2] = 1;
    ms.box_count[2] = 20;
    ms.fixed_structures[3].wear = 777;
    ms.fixed_structures[3].age_weeks = 1500;
    ASSERT_NE(ground_plan_fault(ms.ground_map, ms.fixed_structures), PlanFault::None);
    const ManagerSlot before = ms;

    seed_random(5, fixed_clock);
    ASSERT_TRUE(rebuild_ground_off_plan(ms, 1));
    EXPECT_EQ(std::memcmp(ms.ground_map, layout.map, sizeof ms.ground_map), 0) << "no grass varied";
    EXPECT_EQ(ground_plan_fault(ms.ground_map, ms.fixed_structures), PlanFault::None);
    EXPECT_EQ(ms.buildings[0].in_use, 1);
    EXPECT_EQ(ms.buildings[0].row, 100);
    EXPECT_EQ(ms.buildings[0].age_weeks, 3);
    EXPECT_EQ(ms.buildings[1].in_use, 0) << "the older outlet is gone with its tiles";
    EXPECT_EQ(std::memcmp(ms.stand_flags, before.stand_flags, sizeof ms.stand_flags), 0);
    EXPECT_EQ(std::memcmp(ms.stand_capacity, before.stand_capacity, sizeof ms.stand_capacity), 0);
    EXPECT_EQ(std::memcmp(ms.stand_works, before.stand_works, sizeof ms.stand_works), 0);
    EXPECT_EQ(std::memcmp(ms.box_kind, before.box_kind, sizeof ms.box_kind), 0);
    EXPECT_EQ(std::memcmp(ms.box_count, before.box_count, sizeof ms.box_count), 0);
    EXPECT_EQ(ms.fixed_structures[3].wear, 777);
    EXPECT_EQ(ms.fixed_structures[3].age_weeks, 1500);
    // No random draw was taken: the generator goes on as freshly seeded.
    const int next = random_below(1000000);
    seed_random(5, fixed_clock);
    EXPECT_EQ(next, random_below(1000000));
    // Once: built, the ground stands on the plan and is not built again.
    ms.buildings[1] = BuildingEntry{0, 1, 30, 20, 3, 0, 0, 2};
    ms.ground_map[20][30] = 0;
    const ManagerSlot built = ms;
    EXPECT_FALSE(rebuild_ground_off_plan(ms, 1));
    EXPECT_EQ(std::memcmp(&ms, &built, sizeof ms), 0);
}

// A ground on the plan (with the player's own building and road), and an
// older ground whose layout record cannot be read, stay as they are.
TEST_F(StadiumLayoutLoad, AGroundOnThePlanOrWithoutItsRecordIsLeftAlone) {
    const StadiumLayout layout = planned_layout();
    write_layouts({layout});
    ManagerSlot& ms = manager_slots[0];
    std::memcpy(ms.ground_map, layout.map, sizeof ms.ground_map);
    std::memcpy(ms.fixed_structures, layout.structures, sizeof ms.fixed_structures);
    ms.buildings[1] = BuildingEntry{0, 1, 30, 20, 3, 0, 0, 2};
    ms.ground_map[20][30] = 0;
    ms.ground_map[21][30] = TILE_ROAD;
    ms.stand_capacity[0] = 4000;
    struct Case {
        const char* what;
        int layout;
        bool off_plan;
    };
    for (const Case c :
         {Case{"on the plan", 0, false}, Case{"record past the file", 3, true}, Case{"no layout number", -1, true}}) {
        SCOPED_TRACE(c.what);
        if (c.off_plan) ms.fixed_structures[4].row = 1;
        const ManagerSlot before = ms;
        EXPECT_FALSE(rebuild_ground_off_plan(ms, c.layout));
        EXPECT_EQ(std::memcmp(&ms, &before, sizeof ms), 0);
    }
}

}  // namespace
}  // namespace vlm2
