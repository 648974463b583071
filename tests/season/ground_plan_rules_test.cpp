// The rules of the ground's plans: their costs and weeks, the arrows'
// rankings of kinds and boxes, the corners' reach, the capacity during the
// works, the built year, and the building buttons' refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "club/crowds.h"
#include "records/manager_slot.h"
#include "records/world.h"
#include "season/ground_plans.h"
#include "season/ground_prices.h"
#include "setup/ground_tiles.h"

namespace vlm2 {
namespace {

StandState side(uint8_t flags, int16_t capacity, uint8_t box_kind = 0, uint8_t box_count = 0) {
    return {flags, capacity, 0, box_kind, box_count};
}
constexpr uint8_t COVERED_SEATING = STAND_SEATING | STAND_COVERED;

TEST(GroundImprovementRules, PlansCostAndTakeTheirPricesAndWeeks) {
    reset_stadium_prices();
    const StadiumPrices& p = rounded_stadium_prices;
    // None to covered Seating 10,000 with 50 luxury boxes, by the arrows.
    StandState before{}, live{};
    // One step down from no stand wraps round to the top kind, Seating 10,000, and one step down
    // from no boxes to 50 luxury. The covers go on in between because step_boxes does nothing on
    // an uncovered stand.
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
    // Each part is halved: 500,000 for the seating and 400,000 for the covers. The weeks fit
    // halving part by part in whole numbers, 25 / 2 = 12 and 5 / 2 = 2, which gives 14, where half
    // of 30 would be 15.
    EXPECT_EQ(w.cost, 900'000);
    EXPECT_EQ(w.weeks, 14);

    // Covers alone cost by the stand's capacity.
    struct Case {
        int16_t capacity;
        int32_t cost;
    };
    // The price rises with capacity but not in proportion: 100 a place at 2,000 and 4,000, but 80
    // a place at 10,000. The weeks stay at 5.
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
    // Three steps up from 20 standard pass 50 standard and 20 luxury. The cost of 1,100,000 is
    // 200,000 below that of the same 50 luxury boxes built from nothing above.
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
    // planned_work is given the rounded table, so the rounding has to follow the rise for the new
    // prices to count. One step up from no stand is Terraces 2,000, whose cost keeps three leading
    // digits: 262,000.
    round_price_tables();
    StandState live{};
    step_stand_kind(live, StandState{}, false, 1);
    EXPECT_EQ(planned_work(live, StandState{}, false, rounded_stadium_prices).cost, 262'000);
    // The price tables are global, so they are put back for whatever test runs next.
    reset_stadium_prices();
}

// The kinds a side goes through from its snapshot, pressing one arrow.
std::vector<std::string> kinds_from(const StandState& before, int direction) {
    std::vector<std::string> seen;
    StandState live = before;
    // No stand and the six kinds make a cycle of seven, so eight presses show a full turn and the
    // first step of the next. before stays fixed throughout, since the kinds on offer depend on
    // the snapshot and not on the kind now shown.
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
    // The cycle shrinks to three, so the snapshot comes back on the third press in either
    // direction. Terraces and no stand do not appear, as they rank below Seating 2,000.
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
    // The covers and boxes of this side are only planned, since its snapshot is empty. The step
    // down ends at that snapshot and must equal it in full, with no flag or box count left behind.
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
    // There are five choices counting no boxes, so the fifth press closes the circle. Comparing
    // the whole state shows that the box flag and kind are cleared along with the count.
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
    // Sides are 0 to 3 and corners 4 to 7, so a full ring alternates between them: from North
    // through corner 4 to side 3, and at the end through corner 7 back to North, 0.
    EXPECT_EQ(ring(1), (std::vector<int>{4, 3, 5, 1, 6, 2, 7, 0}));
    EXPECT_EQ(ring(-1), (std::vector<int>{7, 2, 6, 1, 5, 3, 4, 0}));
    EXPECT_EQ(starting_position(stands, CORNER_SW), CORNER_SW);

    // The North side uncovered: its two corners are passed over.
    stands[STAND_NORTH].flags = STAND_SEATING;
    EXPECT_EQ(ring(1), (std::vector<int>{3, 5, 1, 6, 2, 0, 3, 5}));
    // A corner that is not allowed falls back to the North side. The SE corner does not touch
    // North, so it can still be the start.
    EXPECT_EQ(starting_position(stands, CORNER_NE), STAND_NORTH);
    EXPECT_EQ(starting_position(stands, CORNER_SE), CORNER_SE);
    // Terraces or a smaller stand allow no corner either.
    for (const StandState s : {side(STAND_TERRACES | STAND_COVERED, 10'000), side(COVERED_SEATING, 4'000)}) {
        stands[STAND_NORTH] = s;
        // The first stand fails by its kind and the second by its capacity. One unsuitable side is
        // enough, even though the corner's other side still qualifies.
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
    // Works already under way are no reduction by themselves: with no new plan the result is
    // false, although West is being built.
    EXPECT_FALSE(capacity_during_works(live, before, rounded_stadium_prices).reduced);
    toggle_covers(live[STAND_NORTH], before[STAND_NORTH], false);       // 5 weeks
    step_stand_kind(live[STAND_SOUTH], before[STAND_SOUTH], false, 1);  // Seating 10,000: 25 + 0 weeks
    const CapacityDrop d = capacity_during_works(live, before, rounded_stadium_prices);
    EXPECT_TRUE(d.reduced);
    // North and South are both changed, West is already being built and the fourth side has no
    // stand, so no places are left. The weeks are the shorter of the two new plans, 5 against 25.
    EXPECT_EQ(d.seats, 0);
    EXPECT_EQ(d.weeks, 5);
    // The ordinary count does include West during its works, and South's 20 boxes add 100 places
    // to its 4,000.
    EXPECT_EQ(ground_capacity(before), 10'000 + 4'100 + 2'000);
}

TEST(GroundImprovementRules, TheBuiltYearCountsBackFromTheStructuresAge) {
    struct Case {
        int32_t day, season, age, year;
    };
    // On day 5 of season 0 an age of 3 already reaches back into 1995 and one of 60 into 1994,
    // while 10 on day 70 stays in 1996. Later seasons leave more time to count back over, so 105
    // in season 2 still gives 1995.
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
    // The veto takes more than five big spends together with cash and deposit below the scale of
    // 100,000; here they are 6 and 60,000. It falls on four of these kinds, and the others pass.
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
    // 60,000 + 40,000 is exactly 100,000, and reaching the scale is enough to lift the veto.
    ms.deposit = 40'000;
    EXPECT_EQ(building_refusal(ms, 4, 100'000, rounded_stadium_prices), BuildingRefusal::None);
    // A full kind is refused before the chairman is asked; money last.
    ms.deposit = 0;
    ms.buildings_per_kind[4] = 8;
    // With six big spends and no deposit the veto would apply too, so getting Limit shows which
    // check comes first.
    EXPECT_EQ(building_refusal(ms, 4, 100'000, rounded_stadium_prices), BuildingRefusal::Limit);
    ms.buildings_per_kind[OUTLET_KINDS] = 9;
    // Car parks are counted in the slot after the outlet kinds and are refused at 10, while kind 4
    // is already refused at 8.
    EXPECT_EQ(building_refusal(ms, TYPE_CAR_PARK, 100'000, rounded_stadium_prices), BuildingRefusal::None);
    ms.buildings_per_kind[OUTLET_KINDS] = 10;
    EXPECT_EQ(building_refusal(ms, TYPE_CAR_PARK, 100'000, rounded_stadium_prices), BuildingRefusal::Limit);
    ms.cash = 40'000;
    // The cash of 40,000 is too little for this kind as well, yet Veto is returned; with the big
    // spends at 0 the same request fails on Money. An overdraft limit of 40,000 then counts on top
    // of the cash, and 80,000 is enough.
    EXPECT_EQ(building_refusal(ms, 8, 100'000, rounded_stadium_prices), BuildingRefusal::Veto);
    ms.big_spends = 0;
    EXPECT_EQ(building_refusal(ms, 8, 100'000, rounded_stadium_prices), BuildingRefusal::Money);
    ms.overdraft_limit = 40'000;
    EXPECT_EQ(building_refusal(ms, 8, 100'000, rounded_stadium_prices), BuildingRefusal::None);
    // Outlet records lie in blocks of 8 per kind, so kind 5 starts at 5 * 8 = 40 and the car parks
    // follow at 9 * 8 = 72. A road has no record, hence -1.
    EXPECT_EQ(first_record_of_kind(5), 40);
    EXPECT_EQ(first_record_of_kind(TYPE_CAR_PARK), 72);
    EXPECT_EQ(first_record_of_kind(TYPE_ROAD), -1);
}

}  // namespace
}  // namespace vlm2
