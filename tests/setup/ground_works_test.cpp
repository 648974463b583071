// The ground's tile works: road shapes, the road trace from the entrance,
// the building templates stamped and found on the map, and the sheet's
// group sizes that the strips of every building agree with.
#include "setup/ground_works.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace vlm2 {
namespace {

class GroundMapTest : public ::testing::Test {
protected:
    void SetUp() override { std::memset(map_, TILE_GRASS, sizeof map_); }
    void road(int row, int column) { map_[row][column] = TILE_ROAD; }
    // A road from (row, column) in one diagonal direction, n tiles.
    void road_line(int row, int column, int direction, int n) {
        for (int k = 0; k < n; ++k) {
            road(row, column);
            const TileStep s = tile_neighbour(row, column, direction);
            row = s.row;
            column = s.column;
        }
    }
    // n steps on from (row, column) in one direction.
    static TileStep walk(int row, int column, int direction, int n) {
        TileStep t{row, column};
        for (int k = 0; k < n; ++k) t = tile_neighbour(t.row, t.column, direction);
        return t;
    }
    // A finished building of `type` anchored there.
    template <class Cell>
    BuildingEntry at(int type, Cell c) {
        stamp_template(map_, type, c.row, c.column, true);
        return {static_cast<int8_t>(type), 1, static_cast<int16_t>(c.column), static_cast<int16_t>(c.row), 3, 0, 0, 9};
    }
    GroundMap map_;
    BuildingEntry buildings_[BUILDINGS]{};
    BuildingEntry structures_[FIXED_STRUCTURES]{};
};

TEST_F(GroundMapTest, RoadShapesFollowTheirNeighboursAndTheRoadsStraightAboveAndBelow) {
    // Isolated; a straight road lower left to upper right (mask 5); upper
    // left to lower right (mask 10).
    road(40, 20);
    EXPECT_EQ(road_tile_shape(map_, 40, 20), 141);
    road_line(50, 10, 0, 3);  // up-right from (50, 10)
    const TileStep mid = tile_neighbour(50, 10, 0);
    EXPECT_EQ(road_tile_shape(map_, mid.row, mid.column), 141);
    road_line(60, 10, 1, 3);  // down-right
    const TileStep mid2 = tile_neighbour(60, 10, 1);
    EXPECT_EQ(road_tile_shape(map_, mid2.row, mid2.column), 142);

    // Every mask, then the forms a road straight below or above makes.
    struct Case {
        int mask;
        bool below, above;
        int code;
    };
    const Case cases[] = {
        {0, false, false, 141},  {1, false, false, 151},  {2, false, false, 154},  {3, false, false, 150},
        {4, false, false, 153},  {6, false, false, 147},  {7, false, false, 143},  {8, false, false, 152},
        {9, false, false, 149},  {11, false, false, 146}, {12, false, false, 148}, {13, false, false, 145},
        {14, false, false, 144}, {15, false, false, 155}, {7, true, false, 156},   {14, true, false, 157},
        {13, false, true, 158},  {11, false, true, 159},  {6, true, false, 160},   {9, false, true, 161},
        {15, true, true, 162},   {15, false, true, 163},  {15, true, false, 164},  {7, false, true, 143},
    };
    for (const Case& c : cases) {
        SetUp();
        const int row = 30, column = 20;
        road(row, column);
        for (int d = 0; d < 4; ++d)
            if (c.mask & (1 << d)) {
                const TileStep n = tile_neighbour(row, column, d);
                road(n.row, n.column);
            }
        if (c.below) road(row + 2, column);
        if (c.above) road(row - 2, column);
        EXPECT_EQ(road_tile_shape(map_, row, column), c.code) << c.mask << " " << c.below << c.above;
    }
}

TEST_F(GroundMapTest, RoadShapesNeverLookPastTheMapsEdges) {
    // The last two rows: nothing below them counts; nor column 41.
    for (int row : {109, 110}) {
        SetUp();
        road(row, 5);
        road(row - 2, 5);  // straight above
        const TileStep up_right = tile_neighbour(row, 5, 0);
        road(up_right.row, up_right.column);
        EXPECT_EQ(road_tile_shape(map_, row, 5), 151) << row;
    }
    SetUp();
    road(20, 40);
    map_[19][41] = map_[21][41] = TILE_ROAD;  // odd rows' right neighbours of column 40 are in 41
    EXPECT_EQ(road_tile_shape(map_, 20, 40), 141);
}

TEST_F(GroundMapTest, AnOutletIsConnectedOnlyByARoadJoinedToTheLeftEntrance) {
    // A burger bar beside the road that starts at (0, 65) and runs up to
    // the right: its ring holds the road's sixth tile.
    road_line(65, 0, 0, 12);
    const TileStep sixth = walk(65, 0, 0, 5);
    BuildingEntry& near = buildings_[5 * OUTLETS_PER_KIND];
    near = at(5, footprint_cell(sixth.row, sixth.column, 0, 1));

    // Another beside a road from the right entrance only.
    road_line(52, 40, 3, 8);
    const TileStep fourth = walk(52, 40, 3, 3);
    BuildingEntry& far = buildings_[5 * OUTLETS_PER_KIND + 1];
    far = at(5, footprint_cell(fourth.row, fourth.column, 1, 0));

    // A side stand (the North stand's 15 x 8), a programme stand at its
    // foot and a car park there, which does not count the stand.
    BuildingEntry& stand = structures_[0];
    stand = {11, 1, 20, 40, 0, 0, 0, 0};
    stamp_template(map_, 11, 40, 20, true);
    BuildingEntry& by_stand = buildings_[0];
    by_stand = at(0, footprint_cell(40, 20, -1, 3));
    BuildingEntry& park = buildings_[OUTLET_KINDS * OUTLETS_PER_KIND];
    park = at(TYPE_CAR_PARK, footprint_cell(40, 20, -3, 8));

    update_road_connections(map_, buildings_, structures_);
    EXPECT_EQ(near.road_connected, 1);
    EXPECT_EQ(far.road_connected, 0);
    EXPECT_EQ(by_stand.road_connected, 2);
    EXPECT_EQ(park.road_connected, 0);

    // Cut the road next to the entrance: the first outlet loses its link.
    map_[64][1] = TILE_GRASS;
    update_road_connections(map_, buildings_, structures_);
    EXPECT_EQ(near.road_connected, 0);
}

TEST_F(GroundMapTest, TheTraceComesBackForTheBranchesItPassed) {
    // The entrance road, a branch off its fourth tile down to the right, and a
    // programme stand past the far end of each: the trace runs down the
    // branch first and must come back for the rest of the main road.
    road_line(65, 0, 0, 10);
    const TileStep junction = walk(65, 0, 0, 3);
    road_line(junction.row, junction.column, 1, 6);
    const TileStep branch_end = walk(junction.row, junction.column, 1, 5);
    const TileStep road_end = walk(65, 0, 0, 9);
    BuildingEntry& on_branch = buildings_[0];
    on_branch = at(0, tile_neighbour(branch_end.row, branch_end.column, 1));
    BuildingEntry& on_road = buildings_[1];
    on_road = at(0, tile_neighbour(road_end.row, road_end.column, 0));
    update_road_connections(map_, buildings_, structures_);
    EXPECT_EQ(on_branch.road_connected, 1);
    EXPECT_EQ(on_road.road_connected, 1);
}

TEST_F(GroundMapTest, TemplatesStampTheirCodesAndFindTheirAnchorFromAnyCell) {
    // A large shop: its five strips on the front edges, the rest covered.
    stamp_template(map_, 4, 60, 20, true);
    const BuildingTemplate& t = building_template(4);
    int strips = 0, covered = 0;
    for (int i = 0; i < t.d; ++i)
        for (int j = 0; j < t.w; ++j) {
            const GroundCell cell = footprint_cell(60, 20, i, j);
            const uint8_t code = map_[cell.row][cell.column];
            if (code == TILE_COVERED) {
                ++covered;
            } else {
                ++strips;
                EXPECT_TRUE(code >= 9 && code <= 13) << int{code};
            }
            // Every cell leads back to the anchor.
            BuildingEntry b{4, 1, 20, 60, 0, 0, 0, 0};
            int column = cell.column, row = cell.row;
            EXPECT_TRUE(building_covers_tile(b, column, row));
            EXPECT_EQ(row, 60);
            EXPECT_EQ(column, 20);
        }
    EXPECT_EQ(strips, 5);
    EXPECT_EQ(covered, 20);
    BuildingEntry b{4, 1, 20, 60, 0, 0, 0, 0};
    int column = 25, row = 60;
    EXPECT_FALSE(building_covers_tile(b, column, row));
    EXPECT_EQ(column, 25);

    // A car park whose cells would run off the top: only its three cells
    // in rows 0 and 1 are written.
    SetUp();
    stamp_template(map_, TYPE_CAR_PARK, 1, 10, false);
    EXPECT_EQ(map_[1][10], 135);  // the anchor
    EXPECT_EQ(map_[0][10], 132);  // (0, 1)
    EXPECT_EQ(map_[0][11], 136);  // (1, 0) of an odd-row anchor
    int written = 0;
    for (const auto& row : map_)
        for (uint8_t code : row) written += code != TILE_GRASS;
    EXPECT_EQ(written, 3);
}

TEST(GroundSheet, EveryStripOfABuildingIsAGroupOfItsHeightAndTheSheetFitsTheWorkBuffer) {
    // Outlets, car parks and structures: the strip the template puts on a
    // cell is the sprite group the descriptor draws there, of the height
    // the sheet gives it.
    for (int type = 0; type < BUILDING_TEMPLATE_TYPES; ++type) {
        if (type == TYPE_ROAD) continue;
        for (int k = 0; k < building_strips(type); ++k) {
            const Strip s = building_strip(type, k);
            const TileDescriptor& d = TILE_DESCRIPTORS[static_cast<std::size_t>(s.code)];
            EXPECT_TRUE(d.visible) << type << " " << k;
            EXPECT_EQ(GROUND_GROUP_SIZES[d.sprite].h, s.height) << type << " " << k;
            EXPECT_GT(s.height, 0);
        }
    }
    EXPECT_LE(GROUND_SHEET_BYTES, 770'000);
}

TEST(GroundSheet, StandPicturesFollowTheStandsState) {
    struct Case {
        int position;
        uint8_t flags;
        int capacity;
        int index;
    };
    for (const Case& c : {
             Case{0, 0, 0, 1},                                      // no stand
             Case{1, STAND_TERRACES, 2000, 26 + 4},                 // open terraces
             Case{2, STAND_SEATING | STAND_COVERED, 4000, 52 + 7},  // covered seating 4,000
             Case{3, STAND_SEATING | STAND_COVERED | STAND_BOXES, 10000, 78 + 23},
             Case{3, STAND_TERRACES | STAND_COVERED | STAND_BOXES, 2000, 78 + 14},
             Case{2, STAND_SEATING | STAND_WORKS, 10000, 52},  // works, whatever the kind
             Case{0, STAND_TERRACES | STAND_COVERED | STAND_WORKS, 4000, 0},
             Case{4, 0, 0, 88 + 16},  // a corner without a stand
             Case{5, STAND_SEATING | STAND_COVERED | STAND_WORKS, 3000, 88 + 20 + 1},
             Case{6, STAND_SEATING | STAND_COVERED, 3000, 88 + 24 + 2},
             Case{7, STAND_SEATING | STAND_COVERED | STAND_BOXES, 3000, 88 + 28 + 3},
         })
        EXPECT_EQ(stand_picture_index(c.position, c.flags, c.capacity), c.index) << c.position << " " << int{c.flags};
}

}  // namespace
}  // namespace vlm2
