// The walking figures on a ground of grass with one road from the left
// entrance: who starts, where, how they walk, and when they go.
#include "admin/pedestrians.h"

#include <gtest/gtest.h>

#include <cstring>

#include "admin/ground_view.h"
#include "records/manager_slot.h"
#include "setup/ground_works.h"
#include "shell/desk_fixture.h"
#include "top/main_screen.h"

namespace vlm2::test {
namespace {

class PedestriansTest : public DeskTest {
protected:
    void SetUp() override {
        start_game(1);
        main_screen_setup();
        ManagerSlot& ms = current_slot();
        std::memset(ms.ground_map, TILE_GRASS, sizeof ms.ground_map);
        for (BuildingEntry& b : ms.buildings) b.in_use = 0;
        // The entrance's three tiles and the road from (0, 65) twelve tiles
        // up to the right.
        ms.ground_map[67][0] = ms.ground_map[66][1] = TILE_ROAD;
        TileStep t{65, 0};
        for (int k = 0; k < 12; ++k) {
            ms.ground_map[t.row][t.column] = TILE_ROAD;
            road_.push_back(t);
            t = tile_neighbour(t.row, t.column, 0);
        }
    }
    // A burger bar beside the road's tile k, `weeks` old.
    BuildingEntry& burger_bar(int slot, int k, int weeks) {
        ManagerSlot& ms = current_slot();
        const GroundCell at =
            footprint_cell(road_[static_cast<std::size_t>(k)].row, road_[static_cast<std::size_t>(k)].column, 0, 1);
        stamp_template(ms.ground_map, 5, at.row, at.column, true);
        BuildingEntry& b = ms.buildings[5 * OUTLETS_PER_KIND + slot];
        b = {5, 1, static_cast<int16_t>(at.column), static_cast<int16_t>(at.row), static_cast<int16_t>(weeks), 0, 0, 0};
        update_road_connections(ms.ground_map, ms.buildings, ms.fixed_structures);
        return b;
    }
    static int active() {
        int n = 0;
        for (const Pedestrian& p : pedestrians().slots) n += p.x != PEDESTRIAN_FREE;
        return n;
    }
    std::vector<TileStep> road_;
};

TEST_F(PedestriansTest, NoFigureStartsWithoutAFinishedOutletTheRoadReaches) {
    BuildingEntry& site = burger_bar(0, 6, 1);  // still a building site
    ASSERT_EQ(site.road_connected, 1);
    reset_pedestrians();
    for (int tick = 0; tick < 400; ++tick) {
        animate_pedestrians();
        ASSERT_EQ(active(), 0) << tick;
    }
    // Finished but off the road: nobody either.
    site.age_weeks = 3;
    site.road_connected = 0;
    for (int tick = 0; tick < 400; ++tick) {
        animate_pedestrians();
        ASSERT_EQ(active(), 0) << tick;
    }
}

TEST_F(PedestriansTest, AFigureComesInAtTheLeftEntranceWalksTheRoadAndGoesWhenItArrives) {
    const BuildingEntry& bar = burger_bar(0, 6, 3);
    ASSERT_EQ(bar.road_connected, 1);
    reset_pedestrians();
    const int32_t countdown = pedestrians().spawn_countdown;
    EXPECT_GE(countdown, 50);
    EXPECT_LT(countdown, 150);
    // Ticks until one starts from the left (a start at the right entrance,
    // which no road joins here, is let go at once).
    int tick = 0;
    const Pedestrian* walker = nullptr;
    for (; tick < 3000 && walker == nullptr; ++tick) {
        animate_pedestrians();
        EXPECT_LE(active(), 1);
        for (const Pedestrian& p : pedestrians().slots)
            if (p.x != PEDESTRIAN_FREE) walker = &p;
    }
    ASSERT_NE(walker, nullptr) << "nobody came";
    // It started at (0, 310), on the entrance tile (0, 67), and has taken
    // its first step up to the right.
    EXPECT_EQ(walker->x, 1);
    EXPECT_EQ(walker->y, 309);
    EXPECT_EQ(walker->direction, 0);
    // Its target is the road tile beside the bar: the road's seventh.
    EXPECT_EQ(walker->target_column, road_[6].column);
    EXPECT_EQ(walker->target_row, road_[6].row);
    // Every 8 pixels it stands on the next tile of its way: the entrance's
    // (1, 66) and (0, 65), then the road up to the target.
    std::vector<TileStep> way{{66, 1}, {65, 0}};
    for (int k = 1; k <= 6; ++k) way.push_back(road_[static_cast<std::size_t>(k)]);
    for (std::size_t k = 0; k + 1 < way.size(); ++k) {
        for (int s = k == 0 ? 1 : 0; s < 8; ++s) animate_pedestrians();
        ASSERT_NE(walker->x, PEDESTRIAN_FREE) << k;
        const TileAt at = tile_under_point(walker->x, walker->y);
        EXPECT_EQ(at.column, way[k].column) << k;
        EXPECT_EQ(at.row, way[k].row) << k;
    }
    // On the target it has arrived, and its drawing lets the slot go.
    for (int s = 0; s < 7; ++s) animate_pedestrians();
    EXPECT_EQ(active(), 1);
    animate_pedestrians();
    EXPECT_EQ(active(), 0);
    EXPECT_EQ(walker->arrived, 1);
}

TEST_F(PedestriansTest, AFigureAlsoComesInAtTheRightEntranceWhenARoadLeadsFromIt) {
    // A road of its own from the right entrance's tile down to the left,
    // and a finished bar beside its end taken as reached: figures from the
    // left find no way and are let go, those from the right walk to it.
    ManagerSlot& ms = current_slot();
    const TileAt entrance = tile_under_point(622, 246);
    ASSERT_TRUE(on_usable_ground(entrance.row, entrance.column));
    TileStep t{entrance.row, entrance.column};
    std::vector<TileStep> way;
    for (int k = 0; k < 6; ++k) {
        ms.ground_map[t.row][t.column] = TILE_ROAD;
        way.push_back(t);
        t = tile_neighbour(t.row, t.column, 2);
    }
    const GroundCell at = footprint_cell(way.back().row, way.back().column, 0, 1);
    stamp_template(ms.ground_map, 5, at.row, at.column, true);
    ms.buildings[5 * OUTLETS_PER_KIND] = {5, 1, static_cast<int16_t>(at.column), static_cast<int16_t>(at.row), 3, 0,
                                          0, 1};
    reset_pedestrians();
    const Pedestrian* walker = nullptr;
    for (int tick = 0; tick < 5000 && walker == nullptr; ++tick) {
        animate_pedestrians();
        for (const Pedestrian& p : pedestrians().slots)
            if (p.x != PEDESTRIAN_FREE) walker = &p;
    }
    ASSERT_NE(walker, nullptr) << "nobody came";
    // One step taken from (622, 246) down to the left.
    EXPECT_EQ(walker->x, 621);
    EXPECT_EQ(walker->y, 246);  // a pixel down for every two across
    EXPECT_EQ(walker->direction, 2);
    int ticks = 0;
    while (walker->x != PEDESTRIAN_FREE && ticks < 200) {
        animate_pedestrians();
        ++ticks;
    }
    EXPECT_EQ(walker->arrived, 1);
    EXPECT_GE(ticks, 8 * static_cast<int>(way.size() - 2));
}

TEST_F(PedestriansTest, WithEightWalkingTheCountdownRestartsButNobodyStarts) {
    burger_bar(0, 6, 3);
    reset_pedestrians();
    for (int k = 0; k < PEDESTRIANS; ++k) {
        Pedestrian& p = pedestrians().slots[static_cast<std::size_t>(k)];
        p = Pedestrian{};
        p.x = 300 + 8 * k;
        p.y = 100;
        p.direction = 0;
        p.steps = 1;  // far from a tile's end
    }
    pedestrians().spawn_countdown = 1;
    animate_pedestrians();
    EXPECT_EQ(active(), PEDESTRIANS);
    EXPECT_GE(pedestrians().spawn_countdown, 50);
    EXPECT_LT(pedestrians().spawn_countdown, 125);
}

TEST_F(PedestriansTest, AFigureWhoseTargetNoRoadReachesIsLetGoAtOnce) {
    // A bar beside a piece of road of its own, counted as reached.
    ManagerSlot& ms = current_slot();
    TileStep t{30, 30};
    for (int k = 0; k < 4; ++k) {
        ms.ground_map[t.row][t.column] = TILE_ROAD;
        t = tile_neighbour(t.row, t.column, 0);
    }
    const GroundCell at = footprint_cell(30, 30, 0, 1);
    stamp_template(ms.ground_map, 5, at.row, at.column, true);
    ms.buildings[5 * OUTLETS_PER_KIND] = {5, 1, static_cast<int16_t>(at.column), static_cast<int16_t>(at.row), 3, 0,
                                          0, 1};
    reset_pedestrians();
    int started = 0;
    for (int tick = 0; tick < 1000; ++tick) {
        pedestrians().spawn_countdown = std::min(pedestrians().spawn_countdown, 2);
        animate_pedestrians();
        ASSERT_EQ(active(), 0) << tick;
        started += pedestrians().spawn_countdown >= 50;
    }
    EXPECT_GT(started, 0) << "no start was tried";
}

}  // namespace
}  // namespace vlm2::test
