// The Ground Improvements screen (its plans' rules are the world's,
// season/ground_plans): the Improve panel and its payment, the building
// buttons' refusals and leaving; the screen driven by script through the
// desk as the player opens it.
#include "admin/ground_improvements.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "admin/building_stats.h"
#include "club/crowds.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "season/ground_prices.h"
#include "season/weekly_update.h"
#include "setup/ground_tiles.h"
#include "setup/world_loading.h"
#include "shell/desk_fixture.h"
#include "shell/toolkit/screen_codes.h"
#include "support/text_log.h"
#include "top/main_screen.h"

namespace vlm2::test {
namespace {

// Clicks on one of the panel's arrows: 0 kind, 1 covers, 2 boxes.
std::string arrow(int row, bool right) {
    // The three rows lie 20 pixels apart from y 108, so arrow(1, true) clicks at (340, 128). The
    // pointer is moved first because a click carries no position of its own: it lands wherever the
    // last move left the pointer.
    const int x = right ? 340 : 106, y = 108 + 20 * row;
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\nclick left\nwait 20\n";
}
// Same steps as arrow for a free point, with a longer wait after the click, since these clicks
// open panels, change the view or leave the screen.
std::string click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\nclick left\nwait 30\n";
}
// These three are built while the program starts. They may call click because it needs nothing but
// its arguments; a string that read the game's own state would have to be built inside a test.
const std::string NEXT_POSITION = click(578, 86);
const std::string IMPROVE = click(538, 226);
const std::string EXIT = click(550, 458);

// -------------------------------------------------------------- the screen

class GroundImprovementsScreen : public DeskTest {
protected:
    // Gives each test a ground and purse with known figures, on which the prices and sums expected
    // below rest. With no overdraft, what can be afforded at the start hangs on the 10,000,000 in
    // cash.
    void SetUp() override {
        start_game(1);
        main_screen_setup();
        ManagerSlot& ms = current_slot();
        ms.cash = 10'000'000;
        ms.overdraft_limit = 0;
        // A plain ground: no stands but a terraced North end.
        for (int p = 0; p < STAND_POSITIONS; ++p) {
            // The five arrays cleared here are the same five that stand_bytes copies. All of them
            // must start from zero, or a leftover box or running work would alter the plans, costs
            // and weeks the tests expect.
            ms.stand_flags[p] = 0;
            ms.stand_capacity[p] = 0;
            ms.stand_works[p] = 0;
            ms.box_kind[p] = 0;
            ms.box_count[p] = 0;
        }
        // The North end's 2,000 places are the whole capacity of the ground, so works on that one
        // stand bring the total down to 0.
        ms.stand_flags[STAND_NORTH] = STAND_TERRACES;
        ms.stand_capacity[STAND_NORTH] = 2'000;
        // The arrays were written directly, past the code that books works, so the total has to be
        // summed again before a screen uses it.
        sum_stadium_capacity();
    }
    // The screen opened from the main screen on `hotspot`, the script, then
    // whatever leaves it (Esc unless told).
    void open(int32_t hotspot, const std::string& script, const std::string& leave = "key esc\n") {
        // Puts the desk in the state of a player who has just clicked `hotspot` on the main
        // screen. The script is queued before the pass starts, because run_desk_pass takes its
        // input from it and returns only when the screen has been left. One call is one pass, so a
        // test that moves through several screens has to call run_desk_pass itself.
        DeskState& desk = desk_state();
        desk.room = ROOM_MAIN;
        desk.hotspot = hotspot;
        desk.return_room = ROOM_MAIN;
        add_script("wait 50\n" + script + "wait 20\n" + leave + "wait 20\n");
        run_desk_pass();
    }
    // Joins the raw bytes of the five stand arrays into one vector, so that a single comparison
    // catches a change in any position or field. The vector is a copy: taken before a screen is
    // opened, it keeps the old state.
    static std::vector<uint8_t> stand_bytes() {
        const ManagerSlot& ms = current_slot();
        std::vector<uint8_t> b;
        auto add = [&](const void* p, std::size_t n) {
            const auto* c = static_cast<const uint8_t*>(p);
            b.insert(b.end(), c, c + n);
        };
        add(ms.stand_flags, sizeof ms.stand_flags);
        add(ms.stand_capacity, sizeof ms.stand_capacity);
        add(ms.stand_works, sizeof ms.stand_works);
        add(ms.box_kind, sizeof ms.box_kind);
        add(ms.box_count, sizeof ms.box_count);
        return b;
    }
};

// Left arrows from the first choice wrap round to the last: kind goes from none to Seating 10,000,
// boxes from none to 50 luxury. The plan costs 3,100,000, and 10,000,000 less that gives the
// 6,900,000 shown. All three ways out must drop the plan, and since none of them stores anything,
// each turn of the loop starts from the same ground.
TEST_F(GroundImprovementsScreen, APlanShowsItsCostAndLeavingUncommittedChangesNothing) {
    const std::vector<uint8_t> before = stand_bytes();
    const int32_t cash = current_slot().cash;
    for (const std::string& leave : {std::string("key esc\n"), EXIT, click(20, 30)}) {
        SCOPED_TRACE(leave);
        TextLog log;
        // The South end (view 1): none to covered Seating 10,000 with 50 luxury boxes.
        open(SCREEN_CODES.ground_south_stand, arrow(0, false) + arrow(1, true) + arrow(2, false), leave);
        EXPECT_TRUE(log.has_exact("South Stand")) << log.all();
        EXPECT_TRUE(log.has_exact("Seating Capacity 10,000"));
        EXPECT_TRUE(log.has_exact("50 Luxury boxes"));
        EXPECT_TRUE(log.has_exact("@3,100,000")) << log.all();
        EXPECT_TRUE(log.has_exact("40 weeks"));
        EXPECT_TRUE(log.has_exact("@6,900,000"));  // cash less the plan
        EXPECT_EQ(stand_bytes(), before);
        EXPECT_EQ(current_slot().cash, cash);
        EXPECT_EQ(desk_state().room, ROOM_MAIN);
        // Leaving by any of the three ways keeps the South end's code as the follow-up, in
        // contrast to a room chosen on the bar, which leaves it 0.
        EXPECT_EQ(desk_state().follow_up_hotspot, SCREEN_CODES.ground_south_stand);
    }
}

// A click where the screen has nothing (between the building rows) leaves
// the plan as it stood: nothing is stepped, nothing drawn anew.
TEST_F(GroundImprovementsScreen, AClickOnNothingLeavesThePlanAsItStood) {
    // Both runs play this same plan and the second adds two clicks on empty places. The full text
    // logs are then compared, so even one line drawn again would make the second log longer.
    const std::string plan = arrow(0, false) + arrow(1, true) + arrow(2, false);
    std::string planned, clicked;
    {
        TextLog log;
        open(SCREEN_CODES.ground_south_stand, plan);
        planned = log.all();
    }
    {
        TextLog log;
        open(SCREEN_CODES.ground_south_stand, plan + click(320, 380) + click(30, 200));
        clicked = log.all();
        // Makes sure the plan was really entered; without it two runs that both failed to open the
        // panel would compare as equal.
        EXPECT_TRUE(log.has_exact("50 Luxury boxes")) << log.all();
    }
    EXPECT_EQ(clicked, planned);
}

TEST_F(GroundImprovementsScreen, ARoomChosenOnTheBarKeepsItsOwnFollowUp) {
    // The injuries icon: its screen goes back to the changing room itself.
    const std::vector<uint8_t> before = stand_bytes();
    // Terraces are planned first so that there is something to lose, and the click on the bar then
    // takes the place of Esc as the way out.
    open(SCREEN_CODES.ground_south_stand, arrow(0, true), click(463, 30));
    EXPECT_EQ(desk_state().room, ROOM_BENCH);
    EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.injuries);
    EXPECT_EQ(desk_state().follow_up_hotspot, 0);
    EXPECT_EQ(stand_bytes(), before);
}

// A corner can be planned only when the sides next to it are covered seating. The first part gives
// all four sides that state, the second takes the cover off the South end and watches which
// positions drop out of the round.
TEST_F(GroundImprovementsScreen, CornersBesideFourCoveredSeatingSidesAreReachedAndPlanned) {
    ManagerSlot& ms = current_slot();
    // Positions 0 to 3 are the four sides; the corners come after them and stay empty from SetUp.
    for (int p = 0; p < 4; ++p) {
        ms.stand_flags[p] = STAND_SEATING | STAND_COVERED;
        ms.stand_capacity[p] = 10'000;
    }
    // The names the panel shows at (513, 82), in order.
    auto names = [](const TextLog& log) {
        std::vector<std::string> seen;
        // The log holds all drawn text in drawing order, so filtering by place yields the sequence
        // of names. The test on x keeps out anything written further left on the same line.
        for (const TextLog::Drawn& d : log.drawn)
            if (d.y == 82 && d.x > 440) seen.push_back(d.text);
        return seen;
    };
    // Eight steps make one full round when four sides and four corners can all be reached.
    std::string round;
    for (int n = 0; n < 8; ++n) round += NEXT_POSITION;
    {
        TextLog log;
        // The S/E corner, from the stand's area on the ground: a new corner.
        open(SCREEN_CODES.ground_se_corner, arrow(0, true) + "snapshot corner.png\n" + round);
        EXPECT_TRUE(log.has_exact("Seating Capacity 3,000"));
        EXPECT_TRUE(log.has_exact("@900,000")) << log.all();
        EXPECT_TRUE(log.has_exact("14 weeks"));
        // Ten names: one on opening, one more when the arrow redraws the same corner, then eight
        // steps that end where they began.
        EXPECT_EQ(names(log),
                  (std::vector<std::string>{"S/E Corner", "S/E Corner", "South Stand", "S/W Corner", "West Stand",
                                            "N/W Corner", "North Stand", "N/E Corner", "East Stand", "S/E Corner"}));
    }
    // The South end uncovered: its two corners are passed over, and its
    // corner's area opens the North Stand.
    ms.stand_flags[STAND_SOUTH] = STAND_SEATING;
    TextLog log;
    open(SCREEN_CODES.ground_se_corner, round);
    // Nine names: the opening one and eight steps. With S/E and S/W left out the round has six
    // positions, so the North Stand comes up again at the sixth step and two steps more reach the
    // East Stand.
    EXPECT_EQ(names(log),
              (std::vector<std::string>{"North Stand", "N/E Corner", "East Stand", "South Stand", "West Stand",
                                        "N/W Corner", "North Stand", "N/E Corner", "East Stand"}));
}

// Prices are inflated first and rounded second, so that the rounded tables follow the new prices.
// Terraces for 2,000 rise from the 250,000 of a first season to 262,000.
TEST_F(GroundImprovementsScreen, TheSecondSeasonsPriceIsShown) {
    inflate_stadium_prices();
    round_price_tables();
    TextLog log;
    open(SCREEN_CODES.ground_south_stand, arrow(0, true));
    EXPECT_TRUE(log.has_exact("Terraces  Capacity 2,000"));
    EXPECT_TRUE(log.has_exact("@262,000")) << log.all();
    // The price tables are not part of the manager's slot, so they are put back by hand. The
    // checks above are EXPECTs, which let the test run on to this line even when one fails.
    reset_stadium_prices();
}

TEST_F(GroundImprovementsScreen, ImproveWithNothingPlannedListsNoChangeEightTimes) {
    const std::vector<uint8_t> before = stand_bytes();
    const int32_t cash = current_slot().cash;
    TextLog log;
    open(SCREEN_CODES.ground_improvements, IMPROVE + "snapshot improve-none.png\n" + click(410, 350));
    // The list has a line for each of the eight positions, whether or not a corner could be built
    // there now.
    EXPECT_EQ(log.count_exact("No Change"), 8) << log.all();
    EXPECT_TRUE(log.has_exact("Cost: @0"));
    EXPECT_FALSE(log.has("Capacity will be reduced"));
    EXPECT_EQ(stand_bytes(), before);
    EXPECT_EQ(current_slot().cash, cash);
}

// Follows two plans through payment, the weeks of work and the return of the capacity. The two
// steps from North reach South because the corners between are passed over while no side is
// covered seating.
TEST_F(GroundImprovementsScreen, ImproveBooksTheWorksAndTheWeeksRaiseTheCapacity) {
    ManagerSlot& ms = current_slot();
    const int32_t cash = ms.cash;
    // The season's figure is read beforehand and only the difference is checked, so entries
    // already in the ledger do not matter.
    const int32_t booked = ms.ledger[LEDGER_GROUND_IMPROVEMENTS].season;
    TextLog log;
    // The North end's Terraces 2,000 become covered (200,000, 5 weeks); past
    // the East side, the South end gets Terraces 2,000 (250,000, 10 weeks).
    open(SCREEN_CODES.ground_improvements, arrow(1, true) + NEXT_POSITION + NEXT_POSITION + arrow(0, true) + IMPROVE +
                                               "snapshot improve-list.png\n" + click(250, 350) +
                                               "snapshot improved.png\n");
    EXPECT_TRUE(log.has_exact("Cost: @450,000")) << log.all();
    EXPECT_TRUE(log.has_exact("Covered"));
    EXPECT_EQ(log.count_exact("No Change"), 6);
    // The North end closes for its works and takes its 2,000 places with it, and the new South end
    // does not count yet, which leaves 0. The warning says 5 weeks and not 10 because the North
    // end is back by then.
    EXPECT_TRUE(log.has_exact("Capacity will be reduced to 0 for 5 weeks"));
    EXPECT_TRUE(log.has_exact("Under Construction"));
    EXPECT_EQ(ms.cash, cash - 450'000);
    EXPECT_EQ(ms.ledger[LEDGER_GROUND_IMPROVEMENTS].season - booked, 450'000);
    // The planned cover is entered at once and the works flag is set beside it. That flag keeps
    // the stand out of the total until the weeks in stand_works have run down.
    EXPECT_EQ(ms.stand_flags[STAND_NORTH], STAND_TERRACES | STAND_COVERED | STAND_WORKS);
    EXPECT_EQ(ms.stand_works[STAND_NORTH], 5);
    EXPECT_EQ(ms.stand_flags[STAND_SOUTH], STAND_TERRACES | STAND_WORKS);
    EXPECT_EQ(ms.stand_works[STAND_SOUTH], 10);
    // Works in progress count for nothing until they end.
    EXPECT_EQ(sum_stadium_capacity(), 0);
    for (int week = 0; week < 5; ++week) run_weekly_update();
    // After five weeks only the North end is ready, giving 2,000; the South end still has five of
    // its ten weeks to go.
    EXPECT_EQ(sum_stadium_capacity(), 2'000);
    for (int week = 0; week < 5; ++week) run_weekly_update();
    EXPECT_EQ(sum_stadium_capacity(), 4'000);
    EXPECT_EQ(ms.stand_flags[STAND_SOUTH], STAND_TERRACES);
}

// Walks through all ten building buttons under one set of figures, so that only the kind of
// building decides whether the chairman objects. Afterwards a full kind and an empty purse are
// tried, whose messages must come in place of his.
TEST_F(GroundImprovementsScreen, TheChairmansVetoRefusesExactlyTheFourBigKinds) {
    ManagerSlot& ms = current_slot();
    ms.big_spends = 6;
    ms.cash = 60'000;
    ms.deposit = 0;
    ms.overdraft_limit = 0;
    price_level = 100'000;
    const int32_t cash = ms.cash;
    struct Button {
        int kind, x, y;
    };
    // The buttons stand in two rows of five, and their order on the screen is not the order of the
    // kinds. Entries 1 and 5, picked again below, are kind 4, which is vetoed, and kind 0, which
    // is not.
    const Button buttons[] = {{2, 100, 326}, {4, 207, 326}, {7, 320, 326}, {8, 425, 326}, {TYPE_ROAD, 538, 326},
                              {0, 100, 420}, {1, 207, 420}, {5, 320, 420}, {6, 425, 420}, {TYPE_CAR_PARK, 538, 420}};
    const std::vector<uint8_t> counts(std::begin(ms.buildings_per_kind), std::end(ms.buildings_per_kind));
    for (const Button b : buttons) {
        SCOPED_TRACE(b.kind);
        const bool big = b.kind == 4 || b.kind == 6 || b.kind == 7 || b.kind == 8;
        TextLog log;
        // Enter closes the refusals; a right click ends a placement run with
        // nothing placed, after which the screen is drawn again.
        open(SCREEN_CODES.ground_improvements,
             click(b.x, b.y) + "key enter\nwait 20\nkey enter\nwait 20\n" + "click right\nwait 20\n");
        EXPECT_EQ(log.has("the chairman won't allow"), big) << log.all();
        EXPECT_EQ(log.has_exact("You cannot afford this building"), big);
        // The title is drawn once if a refusal leaves the screen standing, and a second time if a
        // placement run has covered it and the screen has to be rebuilt.
        EXPECT_EQ(log.count_exact("Ground Improvements"), big ? 1 : 2);
    }
    EXPECT_EQ(std::vector<uint8_t>(std::begin(ms.buildings_per_kind), std::end(ms.buildings_per_kind)), counts);
    // A full kind: the limit answers before the chairman is asked.
    for (const Button b : {buttons[1], buttons[5]}) {
        SCOPED_TRACE(b.kind);
        // Only the count is raised to the limit of 8; the building records are left alone and the
        // count is restored at the end of each turn.
        ms.buildings_per_kind[b.kind] = 8;
        TextLog log;
        open(SCREEN_CODES.ground_improvements, click(b.x, b.y) + "key enter\nwait 20\n");
        EXPECT_TRUE(log.has_exact(building_limit_message(b.kind))) << log.all();
        EXPECT_FALSE(log.has("the chairman won't allow"));
        ms.buildings_per_kind[b.kind] = counts[static_cast<std::size_t>(b.kind)];
    }
    EXPECT_EQ(ms.cash, cash);
    // Nothing to spend: the money message of each button.
    ms.big_spends = 0;
    // The deposit and overdraft are still 0 from above, so there is no money from any source. With
    // big_spends back at 0 the chairman has no part in these refusals.
    ms.cash = 0;
    // In a tuple built this way a string literal becomes a plain pointer, so the three entries
    // share one type although their messages differ in length.
    for (const auto& [x, y, message] :
         {std::tuple{538, 326, "You cannot afford to lay a road"}, std::tuple{538, 420, "You cannot afford a carpark"},
          std::tuple{207, 420, "You cannot afford this building"}}) {
        TextLog log;
        open(SCREEN_CODES.ground_improvements, click(x, y) + "key enter\nwait 20\n");
        EXPECT_TRUE(log.has_exact(message)) << log.all();
    }
}

TEST_F(GroundImprovementsScreen, ABuildingButtonPlacesInTheKindsFirstFreeRecordAndDemolishClears) {
    ManagerSlot& ms = current_slot();
    // The records of kind 0 start at index 0 and are filled without gaps, so the number already
    // standing is also the index of the next free record.
    const uint8_t stands = ms.buildings_per_kind[0];
    const int32_t cash = ms.cash;
    // Eight pixels right of the tile's x and four above its base is the middle of the tile, clear
    // of the neighbours' edges.
    const std::string tile =
        "move " + std::to_string(tile_x(4, 5) + 8) + " " + std::to_string(tile_base(4) - 4) + "\nwait 3\n";
    TextLog log;
    open(SCREEN_CODES.ground_improvements,
         click(100, 420) + tile + "click left\nwait 3\nclick right\nwait 20\nkey y\nwait 20\n");
    EXPECT_TRUE(log.has_exact("You Have Placed 1 Programme Stand")) << log.all();
    EXPECT_EQ(ms.buildings_per_kind[0], stands + 1);
    const BuildingEntry& b = ms.buildings[stands];
    EXPECT_EQ(b.in_use, 1);
    EXPECT_EQ(b.row, 4);
    EXPECT_EQ(b.column, 5);
    EXPECT_EQ(ms.cash, cash - rounded_stadium_prices.buildings[0]);
    EXPECT_EQ(desk_state().room, ROOM_MAIN);

    // Demolish Building: the same stand clicked and cleared.
    open(SCREEN_CODES.ground_improvements, click(125, 458) + tile + "click left\nwait 20\nkey y\nwait 20\n");
    EXPECT_EQ(ms.buildings_per_kind[0], stands);
    EXPECT_EQ(ms.buildings[stands].in_use, 0);
    // Less than the cash after building, because clearing the stand costs a fee and gives back
    // none of its price.
    EXPECT_LT(ms.cash, cash - rounded_stadium_prices.buildings[0]);
}

// One script serves three passes: the ground screen until Stats is clicked, the stats screen until
// a key closes it, and the ground screen again until Esc. The helper open is not used, as it would
// run one pass and add its own Esc. The East Stand's name drawn twice shows that the second visit
// opened on the same view.
TEST_F(GroundImprovementsScreen, StatsReturnsToTheSameView) {
    TextLog log;
    DeskState& desk = desk_state();
    desk.room = ROOM_MAIN;
    desk.hotspot = SCREEN_CODES.ground_east_stand();  // the East side
    add_script("wait 50\n" + click(290, 458) + "wait 50\nkey x\nwait 50\nkey esc\nwait 20\n");
    run_desk_pass();
    EXPECT_EQ(desk.hotspot, SCREEN_CODES.building_stats);
    run_desk_pass();
    EXPECT_EQ(desk.hotspot, SCREEN_CODES.ground_east_stand());
    run_desk_pass();
    EXPECT_TRUE(log.has_exact("Building Stats"));
    EXPECT_EQ(log.count_exact("East Stand"), 2) << log.all();
    EXPECT_EQ(desk.room, ROOM_MAIN);
    EXPECT_EQ(desk.hotspot, 0);
}

}  // namespace
}  // namespace vlm2::test
