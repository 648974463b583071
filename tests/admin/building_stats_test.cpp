// The Building Stats screen through the desk: the count and rounded price of
// each kind, and leaving by Exit, X or Esc back to the screen it was opened
// from.
#include "admin/building_stats.h"

#include <gtest/gtest.h>

#include <string>

#include "records/manager_slot.h"
#include "season/ground_prices.h"
#include "shell/desk_fixture.h"
#include "shell/toolkit/screen_codes.h"
#include "support/text_log.h"
#include "top/main_screen.h"

namespace vlm2::test {
namespace {

// Opens the building statistics directly on a new game and checks what it draws and where it
// leads. The first test sets counts and a price in the shared game state, then looks for the texts
// on their rows. The second leaves in three ways and expects the remembered hotspot back. The
// leaving keys must be queued before the screen is called, since it returns only once it has been
// left.
class BuildingStatsTest : public DeskTest {
protected:
    void SetUp() override {
        start_game(1);
        main_screen_setup();
    }
};

TEST_F(BuildingStatsTest, EachKindShowsItsCountAndItsRoundedPrice) {
    ManagerSlot& ms = current_slot();
    ms.buildings_per_kind[0] = 3;             // programme stands
    ms.buildings_per_kind[5] = 2;             // burger bars
    // Car parks come straight after the outlet kinds, so the number of outlet kinds is their
    // index.
    ms.buildings_per_kind[OUTLET_KINDS] = 7;  // car parks
    // A second season's prices: 30,000 became 31,500, shown as 31,500.
    current_stadium_prices.buildings[6] = 31'500;
    // Must follow the change of price, because the screen shows the rounded tables and not the raw
    // figure.
    round_price_tables();
    TextLog log;
    add_script("wait 20\nsnapshot stats.png\nkey x\n");
    building_stats_screen();
    EXPECT_TRUE(log.has_exact("Building Stats")) << log.all();
    struct Row {
        const char* label;
        int y;
        const char* count;
        const char* price;
    };
    for (const Row& r : {Row{"Programmes", 185, "3", "@1,000"}, Row{"Burger Bars", 245, "2", "@5,000"},
                         Row{"Cafes", 260, "0", "@31,500"}, Row{"Carpark", 305, "7", "@5,000"}}) {
        SCOPED_TRACE(r.label);
        bool label = false, count = false, price = false;
        // The three texts of a row are drawn separately, so the flags gather them over the whole
        // log. Count and price are given a range of x because their start may vary with their
        // length.
        for (const TextLog::Drawn& d : log.drawn) {
            if (d.y != r.y) continue;
            label |= d.text == r.label && d.x == 170;
            count |= d.text == r.count && d.x < 324 && d.x > 300;
            price |= d.text == r.price && d.x < 470 && d.x > 400;
        }
        EXPECT_TRUE(label);
        EXPECT_TRUE(count);
        EXPECT_TRUE(price);
    }
}

TEST_F(BuildingStatsTest, LeavingReturnsToTheScreenItWasOpenedFrom) {
    const int32_t from = SCREEN_CODES.ground_west_stand();
    for (const char* leave : {"key x\n", "key esc\n", "move 320 342\nwait 5\nclick left\n"}) {
        SCOPED_TRACE(leave);
        // Set afresh for each way of leaving, so that a pass cannot profit from what the previous
        // one left behind.
        ground_screens_return_hotspot() = from;
        desk_state().room = ROOM_MAIN;
        // Starts from a different hotspot than the one expected, so the check fails if leaving
        // changes nothing.
        desk_state().hotspot = SCREEN_CODES.building_stats;
        add_script(std::string("wait 20\n") + leave);
        building_stats_screen();
        EXPECT_EQ(desk_state().room, ROOM_MAIN);
        EXPECT_EQ(desk_state().hotspot, from);
    }
}

}  // namespace
}  // namespace vlm2::test
