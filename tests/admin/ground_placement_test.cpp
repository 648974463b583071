// Building on the ground by scripted clicks on chosen tiles: the placement
// run, its confirmation, payment and undo, the limit of a kind, the bounds
// of the ground, a dragged road and its cost, and the demolition of an
// outlet, a road tile and the refusal of a structure.
#include "admin/ground_placement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "admin/ground_view.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "season/ground_prices.h"
#include "setup/ground_works.h"
#include "setup/road_route.h"
#include "shell/desk_fixture.h"
#include "shell/dos/screen.h"
#include "support/text_log.h"
#include "top/main_screen.h"

namespace vlm2::test {
namespace {

// The row comes first here, while the initialisers of BuildingEntry below take the column first;
// mixing up the two orders would compile without complaint.
struct Tile {
    int row, column;
};

// Formats an amount with the game's own number formatter, so the expected text follows its
// grouping and money sign. The value is narrowed to 32 bits and has to fit in them.
std::string money_text(int64_t value) {
    std::array<char, NUMBER_TEXT_SIZE> buffer{};
    return std::string(format_number(buffer, static_cast<int32_t>(value), NUMBER_MONEY | NUMBER_GROUPED));
}

// Calls place_buildings and demolish_mode directly, without the screen that offers them. Each call
// runs until its script has ended the mode, so the script must be queued first and must contain a
// way out.
class GroundPlacementTest : public DeskTest {
protected:
    void SetUp() override {
        start_game(1);
        main_screen_setup();
        // The room's picture without the ground, as the ground screens load it.
        load_picture("mainscr.pic", std::span<std::byte, PICTURE_BYTES>(reinterpret_cast<std::byte*>(picture_buffer()),
                                                                        PICTURE_BYTES));
        ManagerSlot& ms = current_slot();
        // Road links are stored in the building records, which ground_now compares byte by byte.
        // They are worked out here so that they already match the map when a test takes its first
        // copy.
        update_road_connections(ms.ground_map, ms.buildings, ms.fixed_structures);
    }
    // The screen point at the middle of a tile, which the pointer rule
    // finds that tile under.
    static std::string at(Tile t) {
        // Aims at the middle of the tile and then asks the game's own pointer rule which tile lies
        // there. If the two disagree the test says so here, instead of failing later with a
        // building in an unexpected place.
        const int x = tile_x(t.row, t.column) + 8, y = tile_base(t.row) - 4;
        const TileAt found = tile_under_point(x, y);
        EXPECT_EQ(found.row, t.row);
        EXPECT_EQ(found.column, t.column);
        return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 3\n";
    }
    static std::string click(Tile t) { return at(t) + "click left\nwait 3\n"; }
    // True when all d by w cells of the template are open at this anchor. Tests use it to check
    // their chosen tiles first, so that a changed map shows up as a bad choice of tile and not as
    // a placement error.
    static bool footprint_open(int type, Tile t) {
        const BuildingTemplate& tp = building_template(type);
        for (int i = 0; i < tp.d; ++i)
            for (int j = 0; j < tp.w; ++j) {
                // The bounds test has to come first: it stops the map from being indexed with a
                // row or column outside it.
                const GroundCell c = footprint_cell(t.row, t.column, i, j);
                if (!cell_on_ground(c) || !is_open_ground(current_slot().ground_map[c.row][c.column])) return false;
            }
        return true;
    }
    // The whole state a cancelled run must leave as it was.
    struct Ground {
        // The vectors hold copies, so a Ground taken before a run is not touched by it. The
        // defaulted comparison covers map, records, counts and cash together.
        std::vector<uint8_t> map, buildings, counts;
        int32_t cash;
        bool operator==(const Ground&) const = default;
    };
    static Ground ground_now() {
        const ManagerSlot& ms = current_slot();
        // The map is read as one flat run of GROUND_TILES bytes, row after row, so a tile sits at
        // row * GROUND_COLUMNS + column in the copy.
        const auto* m = &ms.ground_map[0][0];
        const auto* b = reinterpret_cast<const uint8_t*>(ms.buildings);
        return {{m, m + GROUND_TILES},
                {b, b + sizeof ms.buildings},
                {ms.buildings_per_kind, ms.buildings_per_kind + OUTLET_KINDS + 1},
                ms.cash};
    }
    // Outlet kinds count at their own index, and car parks share the same array in the one entry
    // after them.
    static int count_index(int kind) { return kind == TYPE_CAR_PARK ? OUTLET_KINDS : kind; }
    // Records are grouped by kind in blocks of OUTLETS_PER_KIND, which is 8, with the car parks
    // after all outlets. Kind 1 with 7 built gives 8 + 7 = 15. This holds only while the records
    // of a kind are packed from the front of its block, which demolition preserves by moving later
    // ones down.
    static int first_free(int kind) {
        const int base = kind == TYPE_CAR_PARK ? OUTLETS : kind * OUTLETS_PER_KIND;
        return base + current_slot().buildings_per_kind[count_index(kind)];
    }
    bool place(int kind) {
        ManagerSlot& ms = current_slot();
        // A road is written to the map alone. It has no record, no count and no limit, hence the
        // -1, the null pointer and the 0.
        if (kind == TYPE_ROAD) return place_buildings(kind, -1, nullptr, 0);
        return place_buildings(kind, first_free(kind), &ms.buildings_per_kind[count_index(kind)],
                               kind == TYPE_CAR_PARK ? CAR_PARKS : OUTLETS_PER_KIND);
    }
};

// The three cases run one after another in the same game, so count, cash, ledger and first free
// record are read anew for each. Between them they cover a plural summary, a kind that counts as a
// big spend and the car parks' separate records.
TEST_F(GroundPlacementTest, APaidRunBuildsItsSitesAndChargesEachAtTheRoundedPrice) {
    struct Case {
        int kind;
        std::vector<Tile> anchors;
        const char* summary;
        int big_spends;
    };
    const Case cases[] = {
        {0, {{4, 5}, {4, 10}, {4, 15}}, "You Have Placed 3 Programme Stands", 0},
        {4, {{14, 8}, {14, 20}}, "You Have Placed 2 Large Shops", 2},
        {TYPE_CAR_PARK, {{12, 30}}, "You Have Placed 1 Carpark space", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        ManagerSlot& ms = current_slot();
        // An ASSERT, because with a blocked tile the number built, the cost and the records
        // checked below would all be wrong.
        for (const Tile& t : c.anchors) ASSERT_TRUE(footprint_open(c.kind, t)) << t.row << "," << t.column;
        const int first = first_free(c.kind);
        const uint8_t count = ms.buildings_per_kind[count_index(c.kind)];
        // Free slots keep the wear of the buildings that stood there last.
        for (std::size_t k = 0; k < c.anchors.size(); ++k) ms.buildings[first + static_cast<int>(k)].wear = 77;
        // Taken just before the run. The checks look at differences, so what the earlier cases
        // spent does not disturb them.
        const int32_t cash = ms.cash, booked = ms.ledger[LEDGER_GROUND_IMPROVEMENTS].week, spends = ms.big_spends;
        std::string script = "wait 20\n";
        for (const Tile& t : c.anchors) script += click(t);
        // The right click ends the run and brings up the confirmation. The snapshot has to come
        // before the y, which closes that panel.
        script += "click right\nwait 20\nsnapshot confirm.png\nkey y\nwait 5\n";
        add_script(script);
        TextLog log;
        EXPECT_TRUE(place(c.kind));

        // Each site costs the rounded price, the figure the player is shown, so three stands cost
        // exactly three times the displayed amount.
        const int64_t cost =
            static_cast<int64_t>(c.anchors.size()) * rounded_stadium_prices.buildings[static_cast<std::size_t>(c.kind)];
        EXPECT_TRUE(log.has_exact(c.summary)) << log.all();
        EXPECT_TRUE(log.has_exact(money_text(cost))) << log.all();
        EXPECT_EQ(ms.cash, cash - cost);
        EXPECT_EQ(ms.ledger[LEDGER_GROUND_IMPROVEMENTS].week, booked + cost);
        EXPECT_EQ(ms.big_spends, spends + c.big_spends);
        EXPECT_EQ(ms.buildings_per_kind[count_index(c.kind)], count + c.anchors.size());
        const BuildingTemplate& tp = building_template(c.kind);
        for (std::size_t k = 0; k < c.anchors.size(); ++k) {
            // The sites take consecutive records in the order they were clicked, so the k-th
            // anchor belongs to record first + k.
            const BuildingEntry& b = ms.buildings[first + static_cast<int>(k)];
            EXPECT_EQ(b.in_use, 1);
            EXPECT_EQ(b.type, c.kind);
            EXPECT_EQ(b.row, c.anchors[k].row);
            EXPECT_EQ(b.column, c.anchors[k].column);
            EXPECT_EQ(b.age_weeks, 0);
            // The record held a wear of 77 before the run, so a 0 here shows that building resets
            // it.
            EXPECT_EQ(b.wear, 0);
            // A building site, whose codes every cell of the footprint shows.
            for (int i = 0; i < tp.d; ++i)
                for (int j = 0; j < tp.w; ++j) {
                    const GroundCell cell = footprint_cell(b.row, b.column, i, j);
                    // The template's codes are stored row by row, so cell (i, j) is entry i * w +
                    // j: in a template 4 wide, cell (1, 2) is entry 6.
                    EXPECT_EQ(ms.ground_map[cell.row][cell.column], tp.site[static_cast<std::size_t>(i * tp.w + j)]);
                }
        }
        // The confirmation on the screen: its panel over the ground.
        const PalettePicture shot = snapshot("confirm.png");
        ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
        // Compares the one pixel at x 200, y 230 with the picture that has no panel on it. The
        // size was asserted first, so the index cannot run past the end of the snapshot.
        EXPECT_NE(shot.pixels[230 * SCREEN_W + 200], picture_buffer()[230 * SCREEN_W + 200]);
    }
}

TEST_F(GroundPlacementTest, ThePreviewFollowsThePointerOverTheGround) {
    const Tile t{10, 12};
    ASSERT_TRUE(footprint_open(1, t));
    add_script("wait 20\n" + at(t) + "wait 10\nsnapshot preview.png\nkey esc\n");
    // Esc ends the run with nothing built, so the call reports false although the preview was on
    // the screen.
    EXPECT_FALSE(place(1));
    const PalettePicture shot = snapshot("preview.png");
    // The stall's finished strips stand on its tiles, up and to the left of
    // the pointer (drawn down and to the right of its point); the picture
    // there is grass.
    const int px = tile_x(t.row, t.column) + 8, py = tile_base(t.row) - 4;
    // Counts the changed pixels in the 24 by 24 square up and left of the pointer, 576 in all.
    // Asking for more than 40 proves that a building was drawn there without tying the test to its
    // exact artwork.
    int differing = 0;
    for (int y = py - 24; y < py; ++y)
        for (int x = px - 24; x < px; ++x)
            differing += shot.pixels[static_cast<std::size_t>(y * SCREEN_W + x)] != picture_buffer()[y * SCREEN_W + x];
    EXPECT_GT(differing, 40);
}

// With 7 stalls counted, the first click makes 8 and the run ends by itself, which is why the
// script has no right click. Enter closes the limit message and y accepts the payment for the one
// stall.
TEST_F(GroundPlacementTest, TheBuildingThatReachesTheLimitEndsTheRunAndIsCharged) {
    ManagerSlot& ms = current_slot();
    // Raising the count is enough: it decides both the room left under the limit and the record
    // used next, so the seven records before it need not be filled.
    ms.buildings_per_kind[1] = 7;
    const int32_t cash = ms.cash;
    const uint8_t beyond = ms.ground_map[10][20];
    // The second click comes after the limit: the confirmation takes it.
    add_script("wait 20\n" + click({10, 12}) + "wait 10\nkey enter\nwait 20\n" + click({10, 20}) + "key y\nwait 5\n");
    TextLog log;
    EXPECT_TRUE(place(1));
    EXPECT_TRUE(log.has_exact("You cannot build any more stalls")) << log.all();
    EXPECT_TRUE(log.has_exact("You Have Placed 1 Stall")) << log.all();
    EXPECT_EQ(ms.buildings_per_kind[1], 8);
    // Kind 1 starts at record 8, and the seven already counted put the new stall at offset 7.
    EXPECT_EQ(ms.buildings[8 + 7].in_use, 1);
    EXPECT_EQ(ms.cash, cash - rounded_stadium_prices.buildings[1]);
    EXPECT_EQ(ms.ground_map[10][20], beyond);
}

TEST_F(GroundPlacementTest, EscNoAndARefusedPaymentLeaveTheGroundAsItWas) {
    struct Case {
        const char* name;
        const char* ending;
        bool broke;
        const char* message;
    };
    // The refused case has to stay last, since it empties the cash and nothing refills it for a
    // case after it.
    const Case cases[] = {
        {"Esc", "key esc\nwait 5\n", false, nullptr},
        {"No", "click right\nwait 20\nkey n\nwait 5\n", false, nullptr},
        {"refused", "click right\nwait 20\nkey y\nwait 20\nkey enter\nwait 5\n", true,
         "You Cannot Afford this building"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManagerSlot& ms = current_slot();
        if (c.broke) {
            ms.cash = 0;
            ms.overdraft_limit = 0;
        }
        // Copied after the cash is set to 0, so that the comparison shows what the run changed and
        // not what the setup did.
        const Ground before = ground_now();
        // Two sites are laid each time, so the undo has to take back more than the latest one.
        add_script("wait 20\n" + click({10, 5}) + click({10, 10}) + c.ending);
        TextLog log;
        EXPECT_FALSE(place(5));
        EXPECT_TRUE(ground_now() == before);
        EXPECT_EQ(log.has("Afford"), c.message != nullptr) << log.all();
        if (c.message) {
            // This wording has capitals that the refusal on the ground screen's own buttons lacks.
            // They are separate texts, and has_exact tells them apart.
            EXPECT_TRUE(log.has_exact(c.message)) << log.all();
        }
    }
}

TEST_F(GroundPlacementTest, AFootprintOffTheGroundPlacesNothing) {
    // A large shop whose front reaches column 41, and a stall whose left
    // tile would stand in row -1.
    struct Case {
        int kind;
        Tile anchor;
    };
    // The loops below check that the cells on the ground are open and that at least one lies off
    // it, so the edge is the only thing that can stop the building.
    for (const Case& c : {Case{4, {100, 39}}, Case{1, {0, 20}}}) {
        SCOPED_TRACE(c.kind);
        ManagerSlot& ms = current_slot();
        const BuildingTemplate& tp = building_template(c.kind);
        bool off = false;
        for (int i = 0; i < tp.d; ++i)
            for (int j = 0; j < tp.w; ++j) {
                const GroundCell cell = footprint_cell(c.anchor.row, c.anchor.column, i, j);
                if (!cell_on_ground(cell)) {
                    off = true;
                    // A cell off the ground must not reach the map lookup below, which would read
                    // outside the array.
                    continue;
                }
                ASSERT_TRUE(is_open_ground(ms.ground_map[cell.row][cell.column]));
            }
        ASSERT_TRUE(off);
        const Ground before = ground_now();
        // The y would accept a payment if one were asked for, so a wrongly placed building would
        // be kept and show in the comparison.
        add_script("wait 20\n" + click(c.anchor) + "click right\nwait 20\nkey y\nwait 5\n");
        TextLog log;
        EXPECT_FALSE(place(c.kind));
        EXPECT_TRUE(ground_now() == before);
        EXPECT_FALSE(log.has("You Have Placed"));
    }
}

// Each step of the road goes two rows up and one column across, from (16, 20) by way of (12, 22)
// to (8, 20). Five blocks of four tiles are 20, and the start block's 4 are free, which leaves 16
// to pay for.
TEST_F(GroundPlacementTest, ADraggedRoadCostsTheTilesItLaidBeyondItsStartBlock) {
    ManagerSlot& ms = current_slot();
    // Up to the right, then up to the left: a bend of five blocks, sixteen
    // new tiles past the start block.
    const Tile start{16, 20}, end{8, 20};
    for (const Tile& t : {start, Tile{14, 21}, Tile{12, 22}, Tile{10, 21}, end})
        ASSERT_TRUE(footprint_open(TYPE_ROAD, t));
    const int32_t cash = ms.cash;
    // The pointer visits only the start, the bend and the end while the button is held. The blocks
    // at (14, 21) and (10, 21) are filled in by the route between those points.
    add_script("wait 20\n" + at(start) + "press left\nwait 5\n" + at({12, 22}) + "wait 5\n" + at(end) +
               "wait 5\nrelease left\nwait 5\nclick right\nwait 20\nkey y\nwait 5\n");
    TextLog log;
    EXPECT_TRUE(place(TYPE_ROAD));
    const int64_t cost = 16 * rounded_stadium_prices.buildings[TYPE_ROAD];
    EXPECT_TRUE(log.has_exact("You have built roads")) << log.all();
    EXPECT_TRUE(log.has_exact("Costing " + money_text(cost))) << log.all();
    EXPECT_EQ(ms.cash, cash - cost);
    for (const Tile& t : {start, Tile{14, 21}, Tile{12, 22}, Tile{10, 21}, end})
        for (const GroundCell& c : road_block_cells(t.row, t.column))
            EXPECT_EQ(ms.ground_map[c.row][c.column], TILE_ROAD) << c.row << "," << c.column;
}

// The right click arrives while the left button is still down, so the road is still a preview. It
// has to vanish from the map, and the y that follows must find no question to answer.
TEST_F(GroundPlacementTest, ARunEndedDuringADragLeavesNoRoadAndAsksNothing) {
    const Ground before = ground_now();
    add_script("wait 20\n" + at({16, 20}) + "press left\nwait 5\n" + at({12, 22}) + "click right\nwait 20\nkey y\n" +
               "wait 5\nrelease left\nwait 5\n");
    TextLog log;
    EXPECT_FALSE(place(TYPE_ROAD));
    EXPECT_TRUE(ground_now() == before);
    EXPECT_FALSE(log.has("You have built roads")) << log.all();
}

// Press and release on the same tile lay one block of four tiles. As the start block is not
// charged, the confirmation still appears but with a cost of zero.
TEST_F(GroundPlacementTest, ARoadDraggedToItsStartLaysTheStartBlockFree) {
    ManagerSlot& ms = current_slot();
    const Tile start{16, 20};
    const int32_t cash = ms.cash;
    add_script("wait 20\n" + click(start) + "click right\nwait 20\nkey y\nwait 5\n");
    TextLog log;
    place(TYPE_ROAD);
    EXPECT_TRUE(log.has_exact("Costing " + money_text(0))) << log.all();
    EXPECT_EQ(ms.cash, cash);
    for (const GroundCell& c : road_block_cells(start.row, start.column))
        EXPECT_EQ(ms.ground_map[c.row][c.column], TILE_ROAD);
}

// Places one programme stand beside the entrance road and one far from it in the same run, so that
// the links of both are worked out on the same map.
TEST_F(GroundPlacementTest, OnlyABuildingBesideTheRoadFromTheEntranceIsLinkedToIt) {
    ManagerSlot& ms = current_slot();
    // A free tile beside the entrance road, a few tiles up from (0, 65).
    Tile by_road{-1, -1};
    TileStep t{ENTRANCE_ROW, ENTRANCE_COLUMN};
    ASSERT_EQ(ms.ground_map[t.row][t.column], TILE_ROAD);
    // Follows the road from the entrance, at each step taking a road neighbour with a smaller row,
    // so the walk cannot turn back. The first four steps are passed over; from the fifth on, a
    // grass tile beside the road is looked for, and the walk stops at the first one found.
    for (int k = 0; k < 12 && by_road.row < 0; ++k) {
        TileStep next{-1, -1};
        for (int d = 0; d < 4 && next.row < 0; ++d) {
            // The neighbour may lie outside the map, so on_usable_ground is asked before the map
            // is read with it.
            const TileStep n = tile_neighbour(t.row, t.column, d);
            if (on_usable_ground(n.row, n.column) && n.row < t.row && ms.ground_map[n.row][n.column] == TILE_ROAD)
                next = n;
        }
        // Stops the test if the road ends before a free tile was found; going on from row -1 would
        // index outside the map.
        ASSERT_GE(next.row, 0);
        t = next;
        if (k < 4) continue;
        for (int d = 0; d < 4 && by_road.row < 0; ++d) {
            const TileStep n = tile_neighbour(t.row, t.column, d);
            if (on_usable_ground(n.row, n.column) && ms.ground_map[n.row][n.column] == TILE_GRASS &&
                tile_x(n.row, n.column) >= 0)
                by_road = {n.row, n.column};
        }
    }
    ASSERT_GE(by_road.row, 0);
    add_script("wait 20\n" + click(by_road) + click({4, 20}) + "click right\nwait 20\nkey y\nwait 5\n");
    // Read before the run, because placing raises the count from which first_free works.
    const int first = first_free(0);
    EXPECT_TRUE(place(0));
    EXPECT_EQ(ms.buildings[first].road_connected, 1);
    EXPECT_EQ(ms.buildings[first + 1].road_connected, 0);
}

class DemolitionTest : public GroundPlacementTest {
protected:
    // Three burger bars on building sites, each with its own sales.
    void SetUp() override {
        GroundPlacementTest::SetUp();
        ManagerSlot& ms = current_slot();
        for (int k = 0; k < 3; ++k) {
            // Kind 5 begins at record 40, so the three bars take records 40, 41 and 42.
            const int record = 5 * OUTLETS_PER_KIND + k;
            BuildingEntry& b = ms.buildings[record];
            // The third and fourth values are the column and then the row, the reverse of the
            // order in Tile.
            b = {5, 1, static_cast<int16_t>(bars_[k].column), static_cast<int16_t>(bars_[k].row), 3, 0, 0, 0};
            stamp_template(ms.ground_map, 5, bars_[k].row, bars_[k].column, true);
            // Each bar gets figures of its own, so a record that moves can be recognised by them:
            // the third carries 102 units here once its block has been emptied into the place
            // before it.
            ms.outlet_units[record][0] = 100 + k;
            ms.outlet_income[record][1] = 200 + k;
        }
        ms.buildings_per_kind[5] = 3;
    }
    Tile bars_[3] = {{10, 6}, {10, 12}, {10, 18}};
};

TEST_F(DemolitionTest, ClearingTheSecondOfThreeMovesTheThirdDownWithItsSales) {
    ManagerSlot& ms = current_slot();
    // A copy and not a reference, since the record itself is cleared when its contents move down.
    const BuildingEntry third = ms.buildings[5 * OUTLETS_PER_KIND + 2];
    const int32_t cash = ms.cash;
    // No Esc is needed: after a confirmed clearance demolish_mode returns by itself.
    add_script("wait 20\n" + click(bars_[1]) + "wait 10\nkey y\nwait 5\n");
    demolish_mode();
    const int first = 5 * OUTLETS_PER_KIND;
    EXPECT_EQ(ms.buildings_per_kind[5], 2);
    EXPECT_EQ(ms.buildings[first].column, bars_[0].column);
    // Closing the gap keeps the records packed from the front, which the rule of count as next
    // free index depends on. The sales live in separate arrays and must move with the record, or
    // the third bar would inherit the second's figures.
    EXPECT_EQ(ms.buildings[first + 1].column, third.column);
    EXPECT_EQ(ms.buildings[first + 1].row, third.row);
    EXPECT_EQ(ms.outlet_units[first + 1][0], 102);
    EXPECT_EQ(ms.outlet_income[first + 1][1], 202);
    // The place left empty at the end is cleared with its sales, so that a bar built there later
    // does not start with old figures.
    EXPECT_EQ(ms.buildings[first + 2].in_use, 0);
    EXPECT_EQ(ms.outlet_units[first + 2][0], 0);
    EXPECT_EQ(ms.outlet_income[first + 2][1], 0);
    EXPECT_EQ(ms.cash, cash - 100);
    const BuildingTemplate& tp = building_template(5);
    for (int j = 0; j < tp.w; ++j) {
        const GroundCell c = footprint_cell(bars_[1].row, bars_[1].column, 0, j);
        EXPECT_EQ(ms.ground_map[c.row][c.column], TILE_GRASS);
        // Only the record moves. The third bar stays on its own tiles, and its codes there must be
        // intact.
        const GroundCell kept = footprint_cell(bars_[2].row, bars_[2].column, 0, j);
        EXPECT_EQ(ms.ground_map[kept.row][kept.column], tp.finished[static_cast<std::size_t>(j)]);
    }
}

TEST_F(DemolitionTest, AClickOnAnyCellOfTheHighlightedFootprintTakesTheBuilding) {
    // A finished small shop: a strip cell, a cell it covers without showing
    // anything, and its far corner, each as far from its anchor as it gets.
    constexpr int SHOP = 2;
    for (const auto& [i, j] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{3, 3}}) {
        SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
        ManagerSlot& ms = current_slot();
        Tile anchor{-1, -1};
        // Takes the first open spot in rows 30 to 99 and columns 12 to 35. Searching for one keeps
        // the test independent of what else stands on the starting map.
        for (int r = 30; r < 100 && anchor.row < 0; ++r)
            for (int c = 12; c < 36 && anchor.row < 0; ++c)
                if (footprint_open(SHOP, {r, c})) anchor = {r, c};
        ASSERT_GE(anchor.row, 0);
        const int record = first_free(SHOP);
        ms.buildings[record] = {SHOP, 1, static_cast<int16_t>(anchor.column), static_cast<int16_t>(anchor.row), 3, 0,
                                0,    0};
        ++ms.buildings_per_kind[SHOP];
        stamp_template(ms.ground_map, SHOP, anchor.row, anchor.column, true);
        // Read after the increment, so it includes the new shop and one less is expected once it
        // is cleared.
        const uint8_t count = ms.buildings_per_kind[SHOP];
        const GroundCell cell = footprint_cell(anchor.row, anchor.column, i, j);
        add_script("wait 20\n" + click({cell.row, cell.column}) + "wait 10\nkey y\nwait 5\n");
        demolish_mode();
        EXPECT_EQ(ms.buildings_per_kind[SHOP], count - 1);
        EXPECT_EQ(ms.ground_map[cell.row][cell.column], TILE_GRASS);
        // Each of the three cells is tried in a new game. The extra TearDown and SetUp keep the
        // calls in pairs: the framework's own TearDown after the test closes the last game started
        // here.
        TearDown();
        SetUp();
    }
}

TEST_F(DemolitionTest, ARefusedFeeStillClearsAndNoKeepsTheBuilding) {
    ManagerSlot& ms = current_slot();
    // Answering no leaves the mode running, so this script needs an Esc to end it, unlike the one
    // below that answers yes.
    add_script("wait 20\n" + click(bars_[0]) + "wait 10\nkey n\nwait 50\nkey esc\nwait 5\n");
    demolish_mode();
    EXPECT_EQ(ms.buildings_per_kind[5], 3);
    EXPECT_EQ(ms.buildings[5 * OUTLETS_PER_KIND].column, bars_[0].column);

    // The first run left all three bars standing, so the same bar can be clicked again, this time
    // with no money for the fee.
    ms.cash = 0;
    ms.overdraft_limit = 0;
    add_script("wait 20\n" + click(bars_[0]) + "wait 10\nkey y\nwait 5\n");
    demolish_mode();
    EXPECT_EQ(ms.buildings_per_kind[5], 2);
    // The second bar has moved down into the first record, which shows that the clearance was
    // complete and not just a lower count.
    EXPECT_EQ(ms.buildings[5 * OUTLETS_PER_KIND].column, bars_[1].column);
}

TEST_F(DemolitionTest, RoadTilesGoAtOnceAndStructuresAreRefused) {
    ManagerSlot& ms = current_slot();
    const Tile road{16, 30};
    ms.ground_map[road.row][road.column] = TILE_ROAD;
    const ManagerSlot& cms = ms;
    const BuildingEntry& pitch = cms.fixed_structures[4];
    // The cell used below is reckoned from this record, so its type is confirmed before the click
    // relies on it.
    ASSERT_EQ(pitch.type, TYPE_PITCH);
    const GroundCell on_pitch = footprint_cell(pitch.row, pitch.column, 10, 7);
    const Ground before = ground_now();
    // No key follows the click on the road, as that tile goes without a question. The pitch brings
    // up a message that Enter closes, and the right click then leaves the mode.
    add_script("wait 20\n" + click(road) + "wait 10\n" + click({on_pitch.row, on_pitch.column}) +
               "wait 10\nkey enter\nwait 10\nclick right\nwait 5\n");
    TextLog log;
    demolish_mode();
    EXPECT_EQ(ms.ground_map[road.row][road.column], TILE_GRASS);
    EXPECT_TRUE(log.has("Have you thought about where you")) << log.all();
    Ground after = ground_now();
    // Puts the road tile back in the copy, at 16 * GROUND_COLUMNS + 30. If the two states are then
    // equal, that tile was the only change, and since cash is compared too, removing it cost
    // nothing.
    after.map[static_cast<std::size_t>(road.row * GROUND_COLUMNS + road.column)] = TILE_ROAD;
    EXPECT_TRUE(after == before);
}

}  // namespace
}  // namespace vlm2::test
