// The fixture of the club calendar tests: the test world's season opened
// with one club in each European cup, and a club's calendar read.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "records/calendar.h"
#include "records/fixtures.h"
#include "records/manager_slot.h"
#include "season/club_calendar.h"
#include "season/cups.h"
#include "season_harness.h"
#include "support/test_world.h"

namespace vlm2::test {

using Calendar = std::array<int16_t, SEASON_DAYS>;

class ClubCalendar : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        RNG_STATE = 99;
        european_qualifiers.champion = 0;
        european_qualifiers.cup_winners = {1, NO_CLUB};
        european_qualifiers.uefa_places = {2, NO_CLUB, NO_CLUB, NO_CLUB, NO_CLUB};
        test::open_season();
    }
    Calendar of(int club) {
        Calendar c{};
        build_club_calendar(club, c);
        return c;
    }
    static std::vector<int> days_of(DayType type) {
        std::vector<int> days;
        for (int d = 0; d <= SEASON_LAST_DAY; ++d)
            if (day_type_of(d) == type) days.push_back(d);
        return days;
    }
    static int16_t away_at(int club) { return static_cast<int16_t>(~club); }
};

}  // namespace vlm2::test
