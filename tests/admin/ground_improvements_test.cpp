// The Ground Improvements screen: its plans' costs and weeks, the arrows'
// rankings, the corners' reach, the Improve panel and its payment, the
// building buttons' refusals and leaving; the screen driven by script
// through the desk as the player opens it.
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

StandState side(uint8_t flags, int16_t capacity, uint8_t box_kind = 0, uint8_t box_count = 0) {
    return {flags, capacity, 0, box_kind, box_count};
}
constexpr uint8_t COVERED_SEATING = STAND_SEATING | STAND_COVERED;

// Clicks on one of the panel's arrows: 0 kind, 1 covers, 2 boxes.
std::string arrow(int row, bool right) {
    const int x = right ? 340 : 106, y = 108 + 20 * row;
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\nclick left\nwait 20\n";
}
std::string click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\nclick left\nwait 30\n";
}
const std::string NEXT_POSITION = click(578, 86);
const std::string IMPROVE = click(538, 226);
const std::string EXIT = click(550, 458);

// -------------------------------------------------------------- the rules

TEST(GroundImprovementRules, PlansCostAndTakeTheirPricesAndWeeks) {
    reset_stadium_prices();
    const StadiumPrices& p = rounded_stadium_prices;
    // None to covered Seating 10,000 with 50 luxury boxes, by the arrows.
    StandState before{}, live{};
    step_stand_kind(live, before, false, -1);
    toggle_covers(live, before, false);
    step_boxes(live, before, -1);
    EXPECT_EQ(live, side(COVERED_SEATING | STAND_BOXES, 10'000, BOXES_LUXURY, 50));
    PlannedWork w = planned_work(live, before, false, p);
    EXPECT_EQ(w.cost, 1'000'000 + 800'000 + 1'300'000);
    EXPECT_EQ(w.weeks, 25 + 5 + 10);

    // A new corner: half the Seating 10,000 and half the covers.
    StandState corner{};
    step_stand_kind(corner, before, true, 1);
    EXPECT_EQ(corner, side(COVERED_SEATING, 3'000));
    w = planned_work(corner, before, true, p);
    EXPECT_EQ(w.cost, 900'000);
    EXPECT_EQ(w.weeks, 14);

    // Covers alone cost by the stand's capacity.
    struct Case {
        int16_t capacity;
        int32_t cost;
    };
    for (const Case c : {Case{2'000, 200'000}, Case{4'000, 400'000}, Case{10'000, 800'000}}) {
        const StandState was = side(STAND_TERRACES, c.capacity);
        StandState now = was;
        toggle_covers(now, was, false);
        EXPECT_EQ(planned_work(now, was, false, p).cost, c.cost) << c.capacity;
        EXPECT_EQ(planned_work(now, was, false, p).weeks, 5) << c.capacity;
    }

    // Boxes priced from what was there: 20 standard to 50 luxury.
    const StandState had = side(COVERED_SEATING | STAND_BOXES, 4'000, BOXES_STANDARD, 20);
    StandState more = had;
    for (int n = 0; n < 3; ++n) step_boxes(more, had, 1);
    EXPECT_EQ(more, side(COVERED_SEATING | STAND_BOXES, 4'000, BOXES_LUXURY, 50));
    EXPECT_EQ(planned_work(more, had, false, p).cost, 1'100'000);
    EXPECT_EQ(planned_work(more, had, false, p).weeks, 10);
    // Works under way add their remaining weeks and nothing to pay.
    StandState building = had;
    building.flags |= STAND_WORKS;
    building.works_weeks = 7;
    EXPECT_EQ(planned_work(building, building, false, p).cost, 0);
    EXPECT_EQ(planned_work(building, building, false, p).weeks, 7);
}

TEST(GroundImprovementRules, TheSecondSeasonsPricesRiseAndAreCutToThreeDigits) {
    reset_stadium_prices();
    inflate_stadium_prices();
    round_price_tables();
    StandState live{};
    step_stand_kind(live, StandState{}, false, 1);
    EXPECT_EQ(planned_work(live, StandState{}, false, rounded_stadium_prices).cost, 262'000);
    reset_stadium_prices();
}

// The kinds a side goes through from its snapshot, pressing one arrow.
std::vector<std::string> kinds_from(const StandState& before, int direction) {
    std::vector<std::string> seen;
    StandState live = before;
    for (int n = 0; n < 8; ++n) {
        step_stand_kind(live, before, false, direction);
        seen.emplace_back(stand_kind_name(live, false));
    }
    return seen;
}

TEST(GroundImprovementRules, TheKindArrowsStepThroughTheSnapshotAndTheKindsAboveIt) {
    const std::vector<std::string> up_from_none{"Terraces  Capacity 2,000",
                                                "Terraces  Capacity 4,000",
                                                "Terraces  Capacity 10,000",
                                                "Seating Capacity 2,000",
                                                "Seating Capacity 4,000",
                                                "Seating Capacity 10,000",
                                                "No Stand",
                                                "Terraces  Capacity 2,000"};
    EXPECT_EQ(kinds_from(StandState{}, 1), up_from_none);
    const std::vector<std::string> down_from_none{"Seating Capacity 10,000",
                                                  "Seating Capacity 4,000",
                                                  "Seating Capacity 2,000",
                                                  "Terraces  Capacity 10,000",
                                                  "Terraces  Capacity 4,000",
                                                  "Terraces  Capacity 2,000",
                                                  "No Stand",
                                                  "Seating Capacity 10,000"};
    EXPECT_EQ(kinds_from(StandState{}, -1), down_from_none);
    // From Seating 2,000 only the seating kinds above it are offered.
    const StandState seating = side(STAND_SEATING, 2'000);
    EXPECT_EQ(kinds_from(seating, 1),
              (std::vector<std::string>{"Seating Capacity 4,000", "Seating Capacity 10,000", "Seating Capacity 2,000",
                                        "Seating Capacity 4,000", "Seating Capacity 10,000", "Seating Capacity 2,000",
                                        "Seating Capacity 4,000", "Seating Capacity 10,000"}));
    EXPECT_EQ(kinds_from(seating, -1)[0], "Seating Capacity 10,000");
    EXPECT_EQ(kinds_from(seating, -1)[2], "Seating Capacity 2,000");

    // A corner alternates between its snapshot and Seating 3,000 with covers.
    StandState corner{};
    step_stand_kind(corner, StandState{}, true, -1);
    EXPECT_EQ(corner, side(COVERED_SEATING, 3'000));
    step_stand_kind(corner, StandState{}, true, -1);
    EXPECT_EQ(corner, StandState{});

    // Covers the snapshot has stay; a stand taken away loses its covers and
    // boxes with it.
    const StandState covered = side(STAND_TERRACES | STAND_COVERED, 4'000);
    StandState live = covered;
    toggle_covers(live, covered, false);
    EXPECT_TRUE(live.flags & STAND_COVERED);
    StandState fresh = side(STAND_TERRACES, 2'000);
    toggle_covers(fresh, StandState{}, false);
    step_boxes(fresh, StandState{}, 1);
    EXPECT_EQ(fresh.box_count, 20);
    step_stand_kind(fresh, StandState{}, false, -1);  // Terraces 2,000 down to none
    EXPECT_EQ(fresh, StandState{});
    // Without covers there are no boxes to choose.
    StandState open = side(STAND_TERRACES, 2'000);
    step_boxes(open, open, 1);
    EXPECT_EQ(open.box_count, 0);
    EXPECT_FALSE(open.flags & STAND_BOXES);
}

TEST(GroundImprovementRules, TheBoxArrowsStepThroughTheirRanking) {
    const StandState before = side(COVERED_SEATING, 10'000);
    std::vector<std::string> up, down;
    StandState a = before, b = before;
    for (int n = 0; n < 5; ++n) {
        step_boxes(a, before, 1);
        up.emplace_back(box_kind_name(a));
        step_boxes(b, before, -1);
        down.emplace_back(box_kind_name(b));
    }
    EXPECT_EQ(up, (std::vector<std::string>{"20 Standard boxes", "50 Standard boxes", "20 Luxury boxes",
                                            "50 Luxury boxes", "No Boxes"}));
    EXPECT_EQ(down, (std::vector<std::string>{"50 Luxury boxes", "20 Luxury boxes", "50 Standard boxes",
                                              "20 Standard boxes", "No Boxes"}));
    EXPECT_EQ(b, before);
}

TEST(GroundImprovementRules, CornersAreReachedOnlyBesideTwoCoveredSeating10000Sides) {
    Stands stands{};
    for (int s = 0; s < 4; ++s) stands[static_cast<std::size_t>(s)] = side(COVERED_SEATING, 10'000);
    auto ring = [&](int direction) {
        std::vector<int> seen;
        int p = STAND_NORTH;
        for (int n = 0; n < 8; ++n) seen.push_back(p = step_position(stands, p, direction));
        return seen;
    };
    EXPECT_EQ(ring(1), (std::vector<int>{4, 3, 5, 1, 6, 2, 7, 0}));
    EXPECT_EQ(ring(-1), (std::vector<int>{7, 2, 6, 1, 5, 3, 4, 0}));
    EXPECT_EQ(starting_position(stands, CORNER_SW), CORNER_SW);

    // The North side uncovered: its two corners are passed over.
    stands[STAND_NORTH].flags = STAND_SEATING;
    EXPECT_EQ(ring(1), (std::vector<int>{3, 5, 1, 6, 2, 0, 3, 5}));
    EXPECT_EQ(starting_position(stands, CORNER_NE), STAND_NORTH);
    EXPECT_EQ(starting_position(stands, CORNER_SE), CORNER_SE);
    // Terraces or a smaller stand allow no corner either.
    for (const StandState s : {side(STAND_TERRACES | STAND_COVERED, 10'000), side(COVERED_SEATING, 4'000)}) {
        stands[STAND_NORTH] = s;
        EXPECT_FALSE(corner_allowed(stands, CORNER_NW));
    }
}

TEST(GroundImprovementRules, TheCapacityDuringWorksCountsOnlyTheUntouchedStands) {
    reset_stadium_prices();
    Stands before{};
    before[STAND_NORTH] = side(STAND_TERRACES, 10'000);
    before[STAND_SOUTH] = side(STAND_SEATING | STAND_COVERED | STAND_BOXES, 4'000, BOXES_STANDARD, 20);
    before[STAND_WEST] = side(STAND_TERRACES | STAND_WORKS, 2'000);  // already building
    Stands live = before;
    EXPECT_FALSE(capacity_during_works(live, before, rounded_stadium_prices).reduced);
    toggle_covers(live[STAND_NORTH], before[STAND_NORTH], false);       // 5 weeks
    step_stand_kind(live[STAND_SOUTH], before[STAND_SOUTH], false, 1);  // Seating 10,000: 25 + 0 weeks
    const CapacityDrop d = capacity_during_works(live, before, rounded_stadium_prices);
    EXPECT_TRUE(d.reduced);
    EXPECT_EQ(d.seats, 0);
    EXPECT_EQ(d.weeks, 5);
    EXPECT_EQ(ground_capacity(before), 10'000 + 4'100 + 2'000);
}

TEST(GroundImprovementRules, TheBuiltYearCountsBackFromTheStructuresAge) {
    struct Case {
        int32_t day, season, age, year;
    };
    for (const Case c : {Case{5, 0, 3, 1995}, Case{70, 0, 10, 1996}, Case{5, 0, 60, 1994}, Case{5, 2, 105, 1995},
                         Case{0, 1, 52, 1995}}) {
        EXPECT_EQ(built_year(c.day, c.season, c.age), c.year) << c.day << " " << c.age;
    }
}

TEST(GroundImprovementRules, BuildingButtonsRefuseInTheOrderLimitChairmanMoney) {
    reset_stadium_prices();
    ManagerSlot ms{};
    ms.cash = 60'000;
    ms.big_spends = 6;
    std::vector<int> vetoed, placed;
    for (int kind : {0, 1, 2, 4, 5, 6, 7, 8, TYPE_ROAD, TYPE_CAR_PARK}) {
        const BuildingRefusal r = building_refusal(ms, kind, 100'000, rounded_stadium_prices);
        (r == BuildingRefusal::Veto ? vetoed : placed).push_back(kind);
        EXPECT_TRUE(r == BuildingRefusal::Veto || r == BuildingRefusal::None) << kind;
    }
    EXPECT_EQ(vetoed, (std::vector<int>{4, 6, 7, 8}));
    // Five big spends, or the money scale to hand: no veto.
    ms.big_spends = 5;
    EXPECT_EQ(building_refusal(ms, 4, 100'000, rounded_stadium_prices), BuildingRefusal::None);
    ms.big_spends = 6;
    ms.deposit = 40'000;
    EXPECT_EQ(building_refusal(ms, 4, 100'000, rounded_stadium_prices), BuildingRefusal::None);
    // A full kind is refused before the chairman is asked; money last.
    ms.deposit = 0;
    ms.buildings_per_kind[4] = 8;
    EXPECT_EQ(building_refusal(ms, 4, 100'000, rounded_stadium_prices), BuildingRefusal::Limit);
    ms.buildings_per_kind[OUTLET_KINDS] = 9;
    EXPECT_EQ(building_refusal(ms, TYPE_CAR_PARK, 100'000, rounded_stadium_prices), BuildingRefusal::None);
    ms.buildings_per_kind[OUTLET_KINDS] = 10;
    EXPECT_EQ(building_refusal(ms, TYPE_CAR_PARK, 100'000, rounded_stadium_prices), BuildingRefusal::Limit);
    ms.cash = 40'000;
    EXPECT_EQ(building_refusal(ms, 8, 100'000, rounded_stadium_prices), BuildingRefusal::Veto);
    ms.big_spends = 0;
    EXPECT_EQ(building_refusal(ms, 8, 100'000, rounded_stadium_prices), BuildingRefusal::Money);
    ms.overdraft_limit = 40'000;
    EXPECT_EQ(building_refusal(ms, 8, 100'000, rounded_stadium_prices), BuildingRefusal::None);
    EXPECT_EQ(first_record_of_kind(5), 40);
    EXPECT_EQ(first_record_of_kind(TYPE_CAR_PARK), 72);
    EXPECT_EQ(first_record_of_kind(TYPE_ROAD), -1);
}

// -------------------------------------------------------------- the screen

class GroundImprovementsScreen : public DeskTest {
protected:
    void SetUp() override {
        start_game(1);
        main_screen_setup();
        ManagerSlot& ms = current_slot();
        ms.cash = 10'000'000;
        ms.overdraft_limit = 0;
        // A plain ground: no stands but a terraced North end.
        for (int p = 0; p < STAND_POSITIONS; ++p) {
            ms.stand_flags[p] = 0;
            ms.stand_capacity[p] = 0;
            ms.stand_works[p] = 0;
            ms.box_kind[p] = 0;
            ms.box_count[p] = 0;
        }
        ms.stand_flags[STAND_NORTH] = STAND_TERRACES;
        ms.stand_capacity[STAND_NORTH] = 2'000;
        sum_stadium_capacity();
    }
    // The screen opened from the main screen on `hotspot`, the script, then
    // whatever leaves it (Esc unless told).
    void open(int32_t hotspot, const std::string& script, const std::string& leave = "key esc\n") {
        DeskState& desk = desk_state();
        desk.room = ROOM_MAIN;
        desk.hotspot = hotspot;
        desk.return_room = ROOM_MAIN;
        add_script("wait 50\n" + script + "wait 20\n" + leave + "wait 20\n");
        run_desk_pass();
    }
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
        EXPECT_EQ(desk_state().follow_up_hotspot, SCREEN_CODES.ground_south_stand);
    }
}

TEST_F(GroundImprovementsScreen, ARoomChosenOnTheBarKeepsItsOwnFollowUp) {
    // The injuries icon: its screen goes back to the changing room itself.
    const std::vector<uint8_t> before = stand_bytes();
    open(SCREEN_CODES.ground_south_stand, arrow(0, true), click(463, 30));
    EXPECT_EQ(desk_state().room, ROOM_BENCH);
    EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.injuries);
    EXPECT_EQ(desk_state().follow_up_hotspot, 0);
    EXPECT_EQ(stand_bytes(), before);
}

TEST_F(GroundImprovementsScreen, CornersBesideFourCoveredSeatingSidesAreReachedAndPlanned) {
    ManagerSlot& ms = current_slot();
    for (int p = 0; p < 4; ++p) {
        ms.stand_flags[p] = STAND_SEATING | STAND_COVERED;
        ms.stand_capacity[p] = 10'000;
    }
    // The names the panel shows at (513, 82), in order.
    auto names = [](const TextLog& log) {
        std::vector<std::string> seen;
        for (const TextLog::Drawn& d : log.drawn)
            if (d.y == 82 && d.x > 440) seen.push_back(d.text);
        return seen;
    };
    std::string round;
    for (int n = 0; n < 8; ++n) round += NEXT_POSITION;
    {
        TextLog log;
        // The S/E corner, from the stand's area on the ground: a new corner.
        open(SCREEN_CODES.ground_se_corner, arrow(0, true) + "snapshot corner.png\n" + round);
        EXPECT_TRUE(log.has_exact("Seating Capacity 3,000"));
        EXPECT_TRUE(log.has_exact("@900,000")) << log.all();
        EXPECT_TRUE(log.has_exact("14 weeks"));
        EXPECT_EQ(names(log),
                  (std::vector<std::string>{"S/E Corner", "S/E Corner", "South Stand", "S/W Corner", "West Stand",
                                            "N/W Corner", "North Stand", "N/E Corner", "East Stand", "S/E Corner"}));
    }
    // The South end uncovered: its two corners are passed over, and its
    // corner's area opens the North Stand.
    ms.stand_flags[STAND_SOUTH] = STAND_SEATING;
    TextLog log;
    open(SCREEN_CODES.ground_se_corner, round);
    EXPECT_EQ(names(log),
              (std::vector<std::string>{"North Stand", "N/E Corner", "East Stand", "South Stand", "West Stand",
                                        "N/W Corner", "North Stand", "N/E Corner", "East Stand"}));
}

TEST_F(GroundImprovementsScreen, TheSecondSeasonsPriceIsShown) {
    inflate_stadium_prices();
    round_price_tables();
    TextLog log;
    open(SCREEN_CODES.ground_south_stand, arrow(0, true));
    EXPECT_TRUE(log.has_exact("Terraces  Capacity 2,000"));
    EXPECT_TRUE(log.has_exact("@262,000")) << log.all();
    reset_stadium_prices();
}

TEST_F(GroundImprovementsScreen, ImproveWithNothingPlannedListsNoChangeEightTimes) {
    const std::vector<uint8_t> before = stand_bytes();
    const int32_t cash = current_slot().cash;
    TextLog log;
    open(SCREEN_CODES.ground_improvements, IMPROVE + "snapshot improve-none.png\n" + click(410, 350));
    EXPECT_EQ(log.count_exact("No Change"), 8) << log.all();
    EXPECT_TRUE(log.has_exact("Cost: @0"));
    EXPECT_FALSE(log.has("Capacity will be reduced"));
    EXPECT_EQ(stand_bytes(), before);
    EXPECT_EQ(current_slot().cash, cash);
}

TEST_F(GroundImprovementsScreen, ImproveBooksTheWorksAndTheWeeksRaiseTheCapacity) {
    ManagerSlot& ms = current_slot();
    const int32_t cash = ms.cash;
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
    EXPECT_TRUE(log.has_exact("Capacity will be reduced to 0 for 5 weeks"));
    EXPECT_TRUE(log.has_exact("Under Construction"));
    EXPECT_EQ(ms.cash, cash - 450'000);
    EXPECT_EQ(ms.ledger[LEDGER_GROUND_IMPROVEMENTS].season - booked, 450'000);
    EXPECT_EQ(ms.stand_flags[STAND_NORTH], STAND_TERRACES | STAND_COVERED | STAND_WORKS);
    EXPECT_EQ(ms.stand_works[STAND_NORTH], 5);
    EXPECT_EQ(ms.stand_flags[STAND_SOUTH], STAND_TERRACES | STAND_WORKS);
    EXPECT_EQ(ms.stand_works[STAND_SOUTH], 10);
    // Works in progress count for nothing until they end.
    EXPECT_EQ(sum_stadium_capacity(), 0);
    for (int week = 0; week < 5; ++week) run_weekly_update();
    EXPECT_EQ(sum_stadium_capacity(), 2'000);
    for (int week = 0; week < 5; ++week) run_weekly_update();
    EXPECT_EQ(sum_stadium_capacity(), 4'000);
    EXPECT_EQ(ms.stand_flags[STAND_SOUTH], STAND_TERRACES);
}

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
        EXPECT_EQ(log.count_exact("Ground Improvements"), big ? 1 : 2);
    }
    EXPECT_EQ(std::vector<uint8_t>(std::begin(ms.buildings_per_kind), std::end(ms.buildings_per_kind)), counts);
    // A full kind: the limit answers before the chairman is asked.
    for (const Button b : {buttons[1], buttons[5]}) {
        SCOPED_TRACE(b.kind);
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
    ms.cash = 0;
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
    const uint8_t stands = ms.buildings_per_kind[0];
    const int32_t cash = ms.cash;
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
    EXPECT_LT(ms.cash, cash - rounded_stadium_prices.buildings[0]);
}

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
