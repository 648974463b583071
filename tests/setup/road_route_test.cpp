// The road a drag lays: straight runs of 2 x 2 blocks, a bend where the
// start's run meets the end's, the other bend when the first is blocked,
// nothing but the start block when no route exists, and the count of the
// tiles that were not road before.
#include "setup/road_route.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace vlm2 {
namespace {

class RoadRouteTest : public ::testing::Test {
protected:
    void SetUp() override { std::memset(map_, TILE_GRASS, sizeof map_); }
    int roads() const {
        int n = 0;
        for (const auto& row : map_)
            for (uint8_t t : row) n += t == TILE_ROAD;
        return n;
    }
    bool block_is_road(int row, int column) const {
        for (const GroundCell& c : road_block_cells(row, column))
            if (map_[c.row][c.column] != TILE_ROAD) return false;
        return true;
    }
    // The drag's press: the start block, already road before the route.
    void start_block(int row, int column) { stamp_template(map_, TYPE_ROAD, row, column, false); }
    GroundMap map_;
};

TEST_F(RoadRouteTest, TheBlockIsTheRoadTemplatesFootprint) {
    for (int row : {60, 61}) {
        std::memset(map_, TILE_GRASS, sizeof map_);
        start_block(row, 20);
        EXPECT_EQ(roads(), 4);
        EXPECT_TRUE(block_is_road(row, 20)) << row;
    }
}

TEST_F(RoadRouteTest, RoutesCountOnlyTheTilesThatWereNotRoad) {
    struct Case {
        const char* name;
        int end_row, end_column;
        int laid;
        std::vector<std::pair<int, int>> blocks;  // blocks the route must hold
    };
    const Case cases[] = {
        {"to itself", 60, 20, 0, {{60, 20}}},
        // Two blocks on up and to the right: three blocks in a line.
        {"straight", 56, 22, 8, {{58, 21}, {56, 22}}},
        // Up to the right, then up to the left: five blocks round the bend.
        {"bent", 52, 20, 16, {{58, 21}, {56, 22}, {54, 21}, {52, 20}}},
        // Back down to the left, the start's run reversed.
        {"downwards", 64, 18, 8, {{62, 19}, {64, 18}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(map_, TILE_GRASS, sizeof map_);
        start_block(60, 20);
        EXPECT_EQ(lay_road_route(map_, 20, 60, c.end_column, c.end_row), c.laid);
        EXPECT_EQ(roads(), 4 + c.laid);
        EXPECT_TRUE(block_is_road(60, 20));
        for (const auto& [r, col] : c.blocks) EXPECT_TRUE(block_is_road(r, col)) << r << "," << col;
    }
}

TEST_F(RoadRouteTest, ABlockedBendTakesTheOtherSideAndOtherTilesAreNeverPaved) {
    start_block(60, 20);
    map_[56][22] = FIRST_SITE_TILE;   // a building site on the first bend
    map_[57][18] = FIRST_DECORATION;  // a flower bed on the other one
    EXPECT_EQ(lay_road_route(map_, 20, 60, 20, 52), 16);
    EXPECT_EQ(map_[56][22], FIRST_SITE_TILE);
    EXPECT_TRUE(block_is_road(58, 19));
    EXPECT_TRUE(block_is_road(56, 18));
    EXPECT_TRUE(block_is_road(54, 19));
    EXPECT_EQ(map_[57][18], TILE_ROAD);
}

TEST_F(RoadRouteTest, WithoutARouteOnlyTheStartBlockIsLaid) {
    // The end is off the top of the ground, or walled in by building sites.
    EXPECT_EQ(lay_road_route(map_, 20, 60, 20, -6), -1);
    EXPECT_EQ(roads(), 4);
    EXPECT_TRUE(block_is_road(60, 20));

    std::memset(map_, TILE_GRASS, sizeof map_);
    for (int r = 40; r <= 50; ++r)
        for (int col = 0; col <= GROUND_LAST_BUILDING_COLUMN; ++col) map_[r][col] = FIRST_SITE_TILE;
    EXPECT_EQ(lay_road_route(map_, 20, 60, 20, 30), -1);
    EXPECT_EQ(roads(), 4);
}

TEST_F(RoadRouteTest, RoutesStayOffColumnFortyOne) {
    // A run along the right edge would step into column 41: it ends there
    // and the route goes the other way round.
    start_block(60, 40);
    EXPECT_GE(lay_road_route(map_, 40, 60, 40, 52), 0);
    for (int r = 0; r < GROUND_ROWS; ++r) EXPECT_NE(map_[r][41], TILE_ROAD) << r;
    EXPECT_TRUE(block_is_road(52, 40));
}

}  // namespace
}  // namespace vlm2
