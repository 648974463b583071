// Crowds, gate and capacity: seat-kind capacities from the stand flags; a
// season of home gates per seat kind; the largest ground filled without
// 32-bit overflow; the neutral-ground final; a computer home club's cup gate
// for the visiting manager; price rises, terrace overflow and wear; season
// tickets; and the outlets' merchandise and catering.
#include "club/crowds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "club/commercial_income.h"
#include "crowds_fixture.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

using test::CrowdTest;
using test::days_of;

TEST_F(CrowdTest, CapacitiesFollowTheStandFlags) {
    struct Case {
        uint8_t flag;
        int kind;  // -1 none
        bool boxes;
    };
    const Case cases[] = {{1, SEAT_TERRACES, false},
                          {5, SEAT_COVERED_TERRACES, false},
                          {2, SEAT_SEATING, false},
                          {6, SEAT_COVERED_SEATING, false},
                          {21, SEAT_COVERED_TERRACES, true},
                          {22, SEAT_COVERED_SEATING, true},
                          {1 | 8, -1, false},
                          {22 | 8, -1, false},
                          {0, -1, false},
                          {3, -1, false}};
    for (const Case& c : cases) {
        std::memset(slot().stand_flags, 0, sizeof slot().stand_flags);
        stand(2, c.flag, 1234, 10);
        const int32_t total = sum_stadium_capacity();
        for (int k = 0; k < SEAT_KINDS; ++k) {
            int32_t expected = k == c.kind ? 1234 : 0;
            if (k == SEAT_BOXES && c.boxes) expected = 50;
            EXPECT_EQ(slot().seat_kinds[k].capacity, expected) << "flag " << int(c.flag) << " kind " << k;
        }
        EXPECT_EQ(total, c.kind < 0 ? 0 : 1234 + (c.boxes ? 50 : 0));
    }
    // The largest capacity remembers the best a kind has had.
    EXPECT_EQ(slot().seat_kinds[SEAT_COVERED_SEATING].largest_capacity, 1234);
    EXPECT_EQ(slot().seat_kinds[SEAT_BOXES].largest_capacity, 50);
}

TEST_F(CrowdTest, ASeasonOfHomeGatesPerSeatKind) {
    modest_ground();
    const std::vector<int> days = days_of(DayType::League);
    const int matches = LEAGUE_MATCH_DAYS / 2;
    std::array<int64_t, SEAT_KINDS> crowd{}, income{};
    const int32_t cash = slot().cash;
    for (int m = 0; m < matches; ++m) {
        calendar.day = days.at(static_cast<std::size_t>(2 * m));
        calendar.league_days_played = 2 * m;
        const int away = 1 + m % (EDITION.division_sizes[0] - 1);
        const int32_t total = settle_home_gate(0, away);
        EXPECT_EQ(total, total_crowd(m));
        EXPECT_EQ(slot().home_opponents[m], away);
        for (int k = 0; k < SEAT_KINDS; ++k) {
            const SeatKind& kind = slot().seat_kinds[k];
            ASSERT_GE(kind.crowd[m], 0);
            ASSERT_LE(kind.crowd[m], kind.capacity);
            // No season tickets and no school tickets: everybody pays.
            EXPECT_EQ(kind.gate_income[m], kind.crowd[m] * kind.league_price);
            crowd[static_cast<std::size_t>(k)] += kind.crowd[m];
            income[static_cast<std::size_t>(k)] += kind.gate_income[m];
        }
    }
    EXPECT_EQ(slot().home_matches, matches);
    for (int k = 0; k < SEAT_KINDS; ++k)
        std::printf("[ crowds ] %-16s %8lld spectators, %9lld income over %d home matches\n", SEAT_KIND_NAMES[k],
                    static_cast<long long>(crowd[static_cast<std::size_t>(k)]),
                    static_cast<long long>(income[static_cast<std::size_t>(k)]), matches);
    const Club& c = clubs[0];
    EXPECT_GT(c.season_highest_crowd, 0);
    EXPECT_LE(c.season_lowest_crowd, c.season_highest_crowd);
    EXPECT_EQ(c.record_highest_crowd, c.season_highest_crowd);
    EXPECT_NE(slot().cash, cash);
    EXPECT_GT(slot().ledger[LEDGER_GATE_RECEIPTS].season, 0);
}

TEST_F(CrowdTest, TheLargestGroundGivesSaneCrowdsWithoutOverflow) {
    // Four covered seated sides with boxes and four covered corners.
    for (int s = 0; s < 4; ++s) stand(s, 22, 12000, 50);
    for (int s = 4; s < 8; ++s) stand(s, 6, 750);
    const int32_t total_capacity = sum_stadium_capacity();
    EXPECT_EQ(total_capacity, 4 * 12000 + 4 * 750 + 4 * 250);
    clubs[0].reputation = 20;
    clubs[1].reputation = 20;
    // A huge school-ticket draw pushes the demand past 2^31 / capacity.
    slot().last_free_school_tickets = 400000;
    const int32_t total = settle_home_gate(0, 1);
    const SeatKind& seats = slot().seat_kinds[SEAT_COVERED_SEATING];
    EXPECT_EQ(seats.crowd[0], seats.capacity);
    EXPECT_EQ(seats.gate_income[0], seats.capacity * seats.league_price);
    EXPECT_GT(total, total_capacity * 9 / 10);
    EXPECT_LE(total, total_capacity);
    int64_t sides = 0;
    for (int s = 0; s < 4; ++s) {
        EXPECT_GE(stand_crowds[s], 0);
        sides += stand_crowds[s];
    }
    EXPECT_LE(sides, total);
    EXPECT_GT(sides, total * 9 / 10);
}

TEST_F(CrowdTest, AFinalPaysTheNeutralGateAndNothingElse) {
    modest_ground();
    slot().competition = 0;
    slot().stage = 0;
    stand_crowds.fill(-7);
    const Club before = clubs[0];
    const int32_t cash = slot().cash;
    const int32_t crowd = settle_home_gate(0, 1);
    EXPECT_GE(crowd, 39000);
    EXPECT_LT(crowd, 41000);
    const int32_t amount = crowd * (3 * standard_ticket_prices[0][SEAT_COVERED_SEATING] / 4);
    EXPECT_EQ(slot().ledger[LEDGER_GATE_RECEIPTS].season, amount);
    EXPECT_EQ(slot().cash, cash + amount - amount / 100 * 30);
    EXPECT_EQ(slot().home_matches, 0);
    EXPECT_EQ(std::memcmp(&before, &clubs[0], sizeof before), 0);
    EXPECT_EQ(stand_crowds[0], -7);
}

TEST_F(CrowdTest, AComputerHomeClubsCupGatePaysTheVisitingManager) {
    slot().club = 0;
    const int home = 5;
    slot().competition = 0;
    slot().stage = 3;
    const int32_t cash = slot().cash;
    const int32_t crowd = settle_home_gate(home, 0);
    EXPECT_GT(crowd, 0);
    EXPECT_GT(slot().ledger[LEDGER_GATE_RECEIPTS].season, 0);
    EXPECT_GT(slot().cash, cash);
    EXPECT_EQ(clubs[home].season_highest_crowd, crowd);
    EXPECT_EQ(slot().home_matches, 0);
    // A league match there pays nothing.
    slot().competition = 255;
    slot().stage = 4;
    const int32_t after = slot().cash;
    settle_home_gate(home, 0);
    EXPECT_EQ(slot().cash, after);
}

// The same seed, the same match, with one change to the ground or prices.
class CrowdComparison : public CrowdTest {
protected:
    std::array<int32_t, SEAT_KINDS> gate(void (*change)()) {
        SetUp();
        modest_ground();
        if (change) change();
        seed_random(99, nullptr);
        settle_home_gate(0, 1);
        std::array<int32_t, SEAT_KINDS> out{};
        for (int k = 0; k < SEAT_KINDS; ++k) out[static_cast<std::size_t>(k)] = slot().seat_kinds[k].crowd[0];
        return out;
    }
};

TEST_F(CrowdComparison, ADoubledPriceKeepsAFifthOfTheDemandBeforeTheStandardPriceTest) {
    const auto plain = gate(nullptr);
    const auto dear = gate([] {
        // Terraces at twice their season-start price, which is itself a third of the standard price.
        slot().seat_kinds[SEAT_TERRACES].league_price_at_start = 4;
        slot().seat_kinds[SEAT_TERRACES].league_price = 8;
    });
    const auto cheap = gate([] {
        slot().seat_kinds[SEAT_TERRACES].league_price_at_start = 4;
        slot().seat_kinds[SEAT_TERRACES].league_price = 4;
    });
    // Both below 2/3 of the standard price; the doubled one keeps 20 % of its demand.
    EXPECT_LT(dear[0], cheap[0] / 4);
    EXPECT_GT(dear[0], 0);
    EXPECT_GE(cheap[0], plain[0]);
    for (int k = 1; k < SEAT_KINDS; ++k)
        EXPECT_EQ(dear[static_cast<std::size_t>(k)], plain[static_cast<std::size_t>(k)]);
}

TEST_F(CrowdComparison, ATerraceOverflowJoinsTheDemandOfTheNextThreeKinds) {
    // School tickets fill the terraces first, so the terraces' own demand
    // overflows; the random draws are the same in both runs.
    auto ground = [] {
        clubs[0].reputation = clubs[1].reputation = 10;
        stand(0, 1, 1000);
        stand(2, 5, 10000);
        sum_stadium_capacity();
    };
    static void (*const plain_ground)() = ground;
    const auto plain = gate(plain_ground);
    const auto schools = gate([] {
        plain_ground();
        slot().free_school_tickets = 1000;
    });
    EXPECT_EQ(schools[0], 1000);
    const int32_t extra = schools[1] - plain[1];
    EXPECT_GT(extra, 0);
    EXPECT_EQ(schools[2] - plain[2], extra);
    EXPECT_EQ(schools[3] - plain[3], extra);
    EXPECT_EQ(schools[4], plain[4]);
}

TEST_F(CrowdComparison, WornStandsThinTheCrowd) {
    const auto plain = gate([] { clubs[0].reputation = 3; });
    const auto worn = gate([] {
        clubs[0].reputation = 3;
        for (int s = 0; s < 4; ++s) slot().fixed_structures[s].wear = 10000;  // W = 500
    });
    for (int k = 0; k < 4; ++k) EXPECT_LT(worn[static_cast<std::size_t>(k)], plain[static_cast<std::size_t>(k)]) << k;
}

TEST_F(CrowdTest, SeasonTicketsSellEarlyAndHoldersAttendLeagueMatches) {
    modest_ground();
    calendar.day = 0;
    const int32_t cash = slot().cash;
    sell_season_tickets();
    int64_t sold = 0, money = 0;
    for (const SeatKind& k : slot().seat_kinds) {
        sold += k.season_tickets_sold;
        money += static_cast<int64_t>(k.season_tickets_sold) * k.season_price;
    }
    EXPECT_GT(sold, 0);
    EXPECT_EQ(slot().ledger[LEDGER_SEASON_TICKETS].season, money);
    EXPECT_EQ(slot().cash, cash + money - money * 30 / 100);
    // Holders come to league matches after day 13 and do not pay at the gate.
    calendar.day = days_of(DayType::League).at(3);
    const SeatKind& terraces = slot().seat_kinds[SEAT_TERRACES];
    settle_home_gate(0, 1);
    const int32_t holders = terraces.season_tickets_sold * 95 / 100;
    EXPECT_GE(terraces.crowd[0], holders);
    EXPECT_EQ(terraces.gate_income[0], (terraces.crowd[0] - holders) * terraces.league_price);
}

TEST_F(CrowdTest, OutletsSellOnTheSidesTheyCoverAndNothingBesideAStandUnderConstruction) {
    modest_ground();
    // One burger bar (kind 0 sells items 19..27) on the north side, on a road,
    // and one next to the east stand, which is being rebuilt.
    OutletRange& range = slot().outlet_ranges[0];
    for (int i = FIRST_FOOD_ITEM; i < MERCHANDISE_ITEMS; ++i) range.sells[i] = 1;
    for (int i = 0; i < MERCHANDISE_ITEMS; ++i) {
        slot().merchandise[i].price = standard_item_prices[static_cast<std::size_t>(i)];
        slot().merchandise[i].price_at_start = slot().merchandise[i].price;
    }
    BuildingEntry& north = slot().buildings[0];
    north.in_use = 1;
    north.age_weeks = 5;
    north.road_connected = 1;
    north.zone_bits = 1;  // North
    BuildingEntry& east = slot().buildings[1];
    east.in_use = 1;
    east.age_weeks = 5;
    east.zone_bits = 8;  // East
    slot().stand_flags[3] |= STAND_UNDER_CONSTRUCTION;
    sum_stadium_capacity();
    settle_home_gate(0, 1);
    EXPECT_GT(stand_crowds[0], 0);
    EXPECT_EQ(stand_crowds[3], 0);
    const MerchandiseItem& meals = slot().merchandise[27];
    const MerchandiseItem& drinks = slot().merchandise[26];
    const MerchandiseItem& programmes = slot().merchandise[0];
    EXPECT_GT(meals.units_last_match, 0);
    EXPECT_EQ(programmes.units_last_match, 0);  // no outlet sells them
    // Meals are priced in whole units, hot drinks in pence.
    EXPECT_EQ(meals.income_last_match, meals.units_last_match * meals.price);
    EXPECT_EQ(drinks.income_last_match, drinks.units_last_match * drinks.price / 100);
    // The north outlet sold everything; the east one nothing.
    for (int i = FIRST_FOOD_ITEM; i < MERCHANDISE_ITEMS; ++i) {
        EXPECT_EQ(slot().outlet_units[0][i], slot().merchandise[i].units_last_match) << i;
        EXPECT_EQ(slot().outlet_units[1][i], 0) << i;
    }
    EXPECT_GT(slot().ledger[LEDGER_CATERING_INCOME].season, 0);
    EXPECT_EQ(slot().ledger[LEDGER_MERCHANDISE_INCOME].season, 0);
}

TEST_F(CrowdTest, ASidesSalesAreSharedByWeightAndTheRemainderGoesToTheLastSeller) {
    modest_ground();
    OutletRange& range = slot().outlet_ranges[0];  // the burger bars, outlets 0..7
    for (int i = FIRST_FOOD_ITEM; i < MERCHANDISE_ITEMS; ++i) range.sells[i] = 1;
    for (int i = 0; i < MERCHANDISE_ITEMS; ++i) {
        slot().merchandise[i].price = standard_item_prices[static_cast<std::size_t>(i)];
        slot().merchandise[i].price_at_start = slot().merchandise[i].price;
    }
    // On the north side: outlet 1 on a road (weight 4), 4 and 6 off it
    // (weight 1 each); 2 stands empty and 3 is a week old, so neither sells.
    // Outlet 5 covers only the east stand, which is being rebuilt.
    const auto open_outlet = [](int o, uint8_t zone, uint8_t road, int16_t age) {
        BuildingEntry& b = slot().buildings[o];
        b.in_use = 1;
        b.zone_bits = zone;
        b.road_connected = road;
        b.age_weeks = age;
    };
    open_outlet(1, 1, 1, 5);
    open_outlet(3, 1, 1, 1);
    open_outlet(4, 1, 0, 5);
    open_outlet(5, 8, 0, 5);
    open_outlet(6, 1, 0, 5);
    slot().stand_flags[3] |= STAND_UNDER_CONSTRUCTION;
    sum_stadium_capacity();
    // Last match's figures of outlets that sell nothing today are cleared.
    slot().outlet_units[3][20] = 999;
    slot().outlet_income[2][20] = 5;
    slot().outlet_profit[40][0] = 7;
    settle_home_gate(0, 1);

    int selling_items = 0;
    for (int i = FIRST_FOOD_ITEM; i < MERCHANDISE_ITEMS; ++i) {
        const int32_t sold = slot().merchandise[i].units_last_match;
        if (sold > 0) ++selling_items;
        const int32_t first = sold * 4 / 6, second = sold / 6;
        EXPECT_EQ(slot().outlet_units[1][i], first) << i;
        EXPECT_EQ(slot().outlet_units[4][i], second) << i;
        EXPECT_EQ(slot().outlet_units[6][i], sold - first - second) << i;
        for (const int o : {0, 2, 3, 5, 7}) EXPECT_EQ(slot().outlet_units[o][i], 0) << o << " " << i;
        const int64_t divisor = i < 27 ? 100 : 1;  // all but meals are priced in pence
        EXPECT_EQ(slot().outlet_income[1][i], slot().merchandise[i].price * first / divisor) << i;
    }
    EXPECT_EQ(selling_items, MERCHANDISE_ITEMS - FIRST_FOOD_ITEM);
    EXPECT_EQ(slot().outlet_income[2][20], 0);
    EXPECT_EQ(slot().outlet_profit[40][0], 0);
}

TEST_F(CrowdTest, FiveHalfEmptyGroundsBringTheChairmanInAndFullOnesTheAdvice) {
    for (const uint8_t commercial : {0, 1}) {
        SetUp();
        commercial_game_option = commercial;
        stand(0, 1, 30000);  // far too big for this club
        sum_stadium_capacity();
        slot().confidence[0] = 40;
        for (int m = 0; m < 5; ++m) settle_home_gate(0, 1);
        EXPECT_EQ(slot().poor_crowd_run, 2);
        EXPECT_EQ(slot().chairman_matters[2], commercial);
        EXPECT_EQ(slot().notice_count > 0 && slot().notices[slot().notice_count - 1].number == NOTICE_HALF_EMPTY + 2,
                  commercial == 1);
    }
    commercial_game_option = 0;
    SetUp();
    stand(0, 1, 100);  // always full
    sum_stadium_capacity();
    for (int m = 0; m < 5; ++m) settle_home_gate(0, 1);
    EXPECT_EQ(slot().sell_out_run, 3);
    EXPECT_EQ(slot().advice_flags[ADVICE_FULL_HOUSE], 1);
}

// Prices rise every season, so in a long game each way a gate reaches the
// books comes to the 32-bit limit: the ledger's season total is held at the
// int32 top, the cash at its cap, and what they could not keep is counted as
// clipped, so that the cash still moves by income less expenses less clipped.
TEST_F(CrowdTest, EveryWayAGateReachesTheBooksHoldsAtTheCapAndCountsTheRestAsClipped) {
    constexpr int32_t TOP = std::numeric_limits<int32_t>::max();
    constexpr int32_t HUGE_PRICE = 400'000'000;
    struct Case {
        const char* path;
        int ledger_slot;
        void (*arrange)();
        void (*settle)();
    };
    const Case cases[] = {
        {"a home league match", LEDGER_GATE_RECEIPTS, [] {}, [] { settle_home_gate(0, 1); }},
        {"a final on a neutral ground", LEDGER_GATE_RECEIPTS,
         [] {
             slot().competition = 0;
             slot().stage = 0;
         },
         [] { settle_home_gate(0, 1); }},
        {"a cup match at a computer club's ground", LEDGER_GATE_RECEIPTS,
         [] {
             slot().competition = 0;
             slot().stage = 3;
         },
         [] { settle_home_gate(5, 0); }},
        {"the season-ticket sale", LEDGER_SEASON_TICKETS, [] { calendar.day = 0; }, [] { sell_season_tickets(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SetUp();
        modest_ground();
        for (auto& row : standard_ticket_prices) row.fill(HUGE_PRICE);
        for (int k = 0; k < SEAT_KINDS; ++k) {
            set_prices(k, HUGE_PRICE);
            slot().seat_kinds[k].season_price = slot().seat_kinds[k].season_price_at_start = TOP;
        }
        c.arrange();
        slot().cash = CASH_CAP - 1000;
        slot().ledger[c.ledger_slot].season = TOP - 1000;
        const int32_t cash = slot().cash;
        std::array<LedgerSlot, LEDGER_SLOTS> before{};
        std::copy(std::begin(slot().ledger), std::end(slot().ledger), before.begin());
        cash_clipped[0] = 0;
        c.settle();
        EXPECT_EQ(slot().ledger[c.ledger_slot].season, TOP) << "held at the top, not wrapped";
        // One income may carry the cash past the cap; the next is refused and
        // cuts it back.
        EXPECT_GT(slot().cash, 0);
        EXPECT_NE(cash_clipped[0], 0);
        // Several categories share a heading: each heading counts once.
        std::array<int, LEDGER_SLOTS> sign{};
        for (int category = 1; category <= 12; ++category) {
            if (const int in = ledger_slot_of_income(category); in >= 0) sign[static_cast<std::size_t>(in)] = 1;
            if (const int out = ledger_slot_of_expense(category); out >= 0) sign[static_cast<std::size_t>(out)] = -1;
        }
        int64_t booked = 0;
        for (int h = 0; h < LEDGER_SLOTS; ++h)
            booked += sign[static_cast<std::size_t>(h)] *
                      (int64_t{slot().ledger[h].season} - before[static_cast<std::size_t>(h)].season);
        EXPECT_EQ(int64_t{slot().cash} - cash, booked - cash_clipped[0]);
    }
}
}  // namespace
}  // namespace vlm2
