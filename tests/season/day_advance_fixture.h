// The fixture of the day advance tests: the test world with one manager at
// club 0, some cash and no friendlies, and the first day of a type.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "match/engine/match_state.h"
#include "match/match_day.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/cups.h"
#include "season/day_advance.h"
#include "season/match_stats.h"
#include "season/team_selection.h"
#include "season/turn_end.h"
#include "support/test_world.h"

namespace vlm2::test {

inline int first_day_of(DayType type, int from = 0) {
    for (int d = from; d <= SEASON_LAST_DAY; ++d)
        if (day_type_of(d) == type) return d;
    return -1;
}

class DayAdvance : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        manager_count = 1;
        ManagerSlot& slot = manager_slots[0];
        slot.club = 0;
        slot.cash = 10'000;
        slot.overdraft_limit = 0;
        for (auto& f : slot.friendlies) f = NO_OPPONENT;
    }
};

}  // namespace vlm2::test
