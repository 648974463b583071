// The fixture of the crowd tests: one manager at club 0 with money, on the
// league's fourth day, his seat kinds at the standard prices, and the
// grounds and totals the tests build and read.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "club/commercial_income.h"
#include "club/crowds.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "support/test_world.h"

namespace vlm2::test {

inline std::vector<int> days_of(DayType type) {
    std::vector<int> days;
    for (int d = 0; d <= SEASON_LAST_DAY; ++d)
        if (day_type_of(d) == type) days.push_back(d);
    return days;
}

class CrowdTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        seed_random(5150, nullptr);
        manager_count = 1;
        current_manager = 0;
        ManagerSlot& s = slot();
        s.club = 0;
        s.cash = 1'000'000;
        s.competition = 255;
        s.stage = 4;
        calendar.season = 0;
        calendar.day = days_of(DayType::League).at(3);
        calendar.league_days_played = 3;
        for (int k = 0; k < SEAT_KINDS; ++k) set_prices(k, standard_ticket_prices[0][static_cast<std::size_t>(k)]);
    }
    static ManagerSlot& slot() { return manager_slots[0]; }
    static void set_prices(int k, int32_t price) {
        SeatKind& kind = slot().seat_kinds[k];
        kind.league_price = kind.cup_price = kind.league_price_at_start = kind.cup_price_at_start = price;
        // Fifteen league prices, held at the int32 top as the new season holds it.
        kind.season_price = kind.season_price_at_start =
            static_cast<int32_t>(std::min<int64_t>(int64_t{15} * price, INT32_MAX));
    }
    static void stand(int position, uint8_t flag, int16_t capacity, uint8_t boxes = 0) {
        slot().stand_flags[position] = flag;
        slot().stand_capacity[position] = capacity;
        slot().box_count[position] = boxes;
    }
    // A modest ground: terraces north, seating south, covered terraces west,
    // covered seating with 20 boxes east.
    static void modest_ground() {
        stand(0, 1, 6000);
        stand(1, 2, 4000);
        stand(2, 5, 3000);
        stand(3, 22, 3000, 20);
        sum_stadium_capacity();
    }
    static int32_t total_crowd(int n) {
        int32_t t = 0;
        for (const SeatKind& k : slot().seat_kinds) t += k.crowd[n];
        return t;
    }
};

}  // namespace vlm2::test
