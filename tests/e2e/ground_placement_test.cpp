// The English program driven headless through building on the ground: a new
// game, Ground Improvements by Alt+F2, two programme stands placed and paid
// for, a bent road dragged and paid for, one stand demolished; the saved
// game read back with the game's own loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e_fixture.h"
#include "e2e_pictures.h"
#include "e2e_saved_world.h"
#include "e2e_scripts.h"
#include "e2e_support.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "season/ground_prices.h"
#include "setup/ground_works.h"
#include "setup/road_route.h"

namespace {

class GroundPlacementPath : public vlm2::e2e::GameDirTest {
protected:
    GroundPlacementPath() : GameDirTest("e2e-placement") {}
    int run_text(const std::string& script) {
        vlm2::e2e::write_text_skipping_intro(script, root_ / "script.txt");
        return vlm2::e2e::run_headless(VLM2E_PROGRAM, root_ / "game", root_ / "script.txt");
    }
};

struct Tile {
    int row, column;
};

// The pointer at the middle of a tile.
std::string at(Tile t) {
    return "move " + std::to_string(vlm2::tile_x(t.row, t.column) + 8) + " " +
           std::to_string(vlm2::tile_base(t.row) - 4) + "\nwait 20\n";
}
std::string click_tile(Tile t) { return at(t) + "click left\nwait 50\n"; }
std::string click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\nclick left\nwait 50\n";
}

// The Ground Improvements screen's buttons.
constexpr int PROGRAMMES_X = 100, PROGRAMMES_Y = 420, ROAD_X = 538, ROAD_Y = 326;
constexpr int DEMOLISH_X = 125, DEMOLISH_Y = 459, EXIT_X = 550, EXIT_Y = 458;

constexpr Tile FIRST_STAND{4, 5}, SECOND_STAND{4, 10};
// A road up to the right and back up to the left: five blocks, sixteen
// tiles past the start block.
constexpr Tile ROAD_START{18, 6}, ROAD_BEND{14, 8}, ROAD_END{10, 6};
constexpr Tile ROAD_BLOCKS[] = {ROAD_START, {16, 7}, ROAD_BEND, {12, 7}, ROAD_END};

TEST_F(GroundPlacementPath, StandsAndARoadArePaidForAndADemolitionIsSaved) {
    ASSERT_EQ(run_text(vlm2::e2e::new_game_script() + vlm2::e2e::save_and_quit_script("Fresh", false)), 0);
    load_saved("Fresh");
    const vlm2::ManagerSlot fresh = vlm2::manager_slots[0];
    const int32_t stand_price = vlm2::rounded_stadium_prices.buildings[0];
    const int32_t road_price = vlm2::rounded_stadium_prices.buildings[vlm2::TYPE_ROAD];
    stop_here();
    for (const Tile& t : {FIRST_STAND, SECOND_STAND})
        ASSERT_TRUE(vlm2::is_open_ground(fresh.ground_map[t.row][t.column])) << t.row << "," << t.column;
    for (const Tile& t : ROAD_BLOCKS)
        for (const vlm2::GroundCell& c : vlm2::road_block_cells(t.row, t.column))
            ASSERT_TRUE(vlm2::is_open_ground(fresh.ground_map[c.row][c.column])) << c.row << "," << c.column;
    const int stands_before = fresh.buildings_per_kind[0];

    const std::string script =
        vlm2::e2e::load_game_script() + vlm2::e2e::with_key("lalt", "f2") + "wait 2000\nsnapshot screen.png\n" +
        click(PROGRAMMES_X, PROGRAMMES_Y) + click_tile(FIRST_STAND) + click_tile(SECOND_STAND) + at({4, 15}) +
        "wait 50\nsnapshot preview.png\n" + "click right\nwait 200\nsnapshot confirm.png\nkey y\nwait 300\n" +
        click(ROAD_X, ROAD_Y) + at(ROAD_START) + "press left\nwait 50\n" + at(ROAD_BEND) + at(ROAD_END) +
        "wait 50\nsnapshot road.png\nrelease left\nwait 50\n" +
        "click right\nwait 200\nsnapshot roads.png\nkey y\nwait 300\n" + click(DEMOLISH_X, DEMOLISH_Y) +
        at(FIRST_STAND) +
        "wait 50\nsnapshot demolish.png\nclick left\nwait 200\nkey y\nwait 300\nsnapshot after.png\n" +
        click(EXIT_X, EXIT_Y) + "wait 300\n";
    ASSERT_EQ(run_text(script + vlm2::e2e::save_and_quit_script("Fresh", true)), 0);

    // The preview stands on the ground where the screen's panels were; the
    // confirmations are drawn over the ground.
    const vlm2::test::PalettePicture screen = shot("screen.png"), preview = shot("preview.png"),
                                     confirm = shot("confirm.png"), roads = shot("roads.png"),
                                     demolish = shot("demolish.png");
    EXPECT_GT(vlm2::e2e::pixels_changed(screen, preview, 46, 246, 594, 436), 20'000);
    EXPECT_GT(vlm2::e2e::pixels_changed(preview, confirm, 190, 190, 449, 289), 10'000);
    EXPECT_GT(vlm2::e2e::pixels_changed(confirm, roads, 190, 190, 449, 230), 500);
    EXPECT_GT(vlm2::e2e::pixels_changed(roads, demolish, 190, 190, 449, 289), 10'000);

    load_saved("Fresh");
    const vlm2::ManagerSlot& ms = vlm2::manager_slots[0];
    // Two stands placed, the first of them demolished: the second has moved
    // down into its slot.
    EXPECT_EQ(ms.buildings_per_kind[0], stands_before + 1);
    const vlm2::BuildingEntry& kept = ms.buildings[stands_before];
    EXPECT_EQ(kept.in_use, 1);
    EXPECT_EQ(kept.row, SECOND_STAND.row);
    EXPECT_EQ(kept.column, SECOND_STAND.column);
    EXPECT_EQ(ms.buildings[stands_before + 1].in_use, 0);
    EXPECT_EQ(ms.ground_map[SECOND_STAND.row][SECOND_STAND.column], vlm2::building_template(0).site[0]);
    EXPECT_EQ(ms.ground_map[FIRST_STAND.row][FIRST_STAND.column], vlm2::TILE_GRASS);
    for (const Tile& t : ROAD_BLOCKS)
        for (const vlm2::GroundCell& c : vlm2::road_block_cells(t.row, t.column))
            EXPECT_EQ(ms.ground_map[c.row][c.column], vlm2::TILE_ROAD) << c.row << "," << c.column;
    EXPECT_EQ(
        ms.ledger[vlm2::LEDGER_GROUND_IMPROVEMENTS].season - fresh.ledger[vlm2::LEDGER_GROUND_IMPROVEMENTS].season,
        2 * stand_price + 16 * road_price + 100);
}

}  // namespace
