// The fixtures of the knock-out competition tests: the test world with
// managed clubs and their shoot-out bytes, and a whole season of every
// competition with the helpers that read its finals and two-legged ties.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "cup_fixture.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/cups.h"
#include "season_harness.h"
#include "support/test_world.h"

namespace vlm2::test {

class Cups : public test::CupTest {
protected:
    void SetUp() override {
        test::build_test_world();
        RNG_STATE = 4711;
    }
    void manage(int manager, int club, uint8_t shoot_out) {
        manager_count = std::max(manager_count, manager + 1);
        manager_slots[manager].club = club;
        manager_slots[manager].shoot_out = shoot_out;
    }
};

// A whole season from day 5 to the season's end.
inline test::SeasonLog play_season(int managed_club) {
    test::SeasonLog log;
    test::open_season();
    test::play_days(5, SEASON_LAST_DAY, managed_club, &log);
    return log;
}

inline std::set<int> days_of_types(std::initializer_list<DayType> types) {
    std::set<int> days;
    for (int d = 0; d <= SEASON_LAST_DAY; ++d)
        for (DayType t : types)
            if (day_type_of(d) == t) days.insert(d);
    return days;
}

template <class Draw>
inline void expect_final(const Draw& draw, int32_t winner, int32_t runner_up, int slot, int final_progress,
                         const char* name) {
    SCOPED_TRACE(name);
    ASSERT_NE(winner, -1);
    ASSERT_NE(runner_up, -1);
    EXPECT_NE(winner, runner_up);
    const FixturePair f = draw.ties[Draw::ROUNDS - 1][0];
    EXPECT_EQ(draw.ties_per_round[Draw::ROUNDS - 1], 1);
    EXPECT_TRUE((f.home == winner && f.away == runner_up) || (f.away == winner && f.home == runner_up));
    EXPECT_EQ(clubs[winner].progress[slot], final_progress);
    EXPECT_EQ(clubs[runner_up].progress[slot], final_progress - 1);
}

// Winner of a two-legged tie from its results and settled-by byte.
inline uint8_t two_leg_winner(FixturePair t, int16_t first, int16_t second, uint8_t settled) {
    const int a = first / 256 + (second & 0xFF), b = (first & 0xFF) + second / 256;
    if (a != b) return a > b ? t.home : t.away;
    if ((first & 0xFF) != (second & 0xFF)) return (first & 0xFF) > (second & 0xFF) ? t.away : t.home;
    return settled == 1 ? t.home : t.away;
}

class CupSeason : public Cups {
protected:
    void SetUp() override {
        Cups::SetUp();
        if (EDITION.id == EditionId::English) {
            // The first season's entrants of the English new game.
            european_qualifiers.champion = 59;
            european_qualifiers.cup_winners = {55, NO_CLUB};
            european_qualifiers.uefa_places = {64, 1, 2, NO_CLUB, NO_CLUB};
        } else {
            european_qualifiers.champion = 0;
            european_qualifiers.cup_winners = {1, NO_CLUB};
            european_qualifiers.uefa_places = {2, 3, NO_CLUB, NO_CLUB, NO_CLUB};
        }
        managed = EDITION.id == EditionId::English ? test::first_club_of_division(2) + 5 : 1;
        manage(0, managed, 1);
    }
    int managed = 0;
};

}  // namespace vlm2::test
