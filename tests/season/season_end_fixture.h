// The fixture of the season close tests: the test world with its season's
// tables filled, no European place and no winner yet.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "club/squad_membership.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/cups.h"
#include "season/new_game.h"
#include "season/season_end.h"
#include "support/test_world.h"

namespace vlm2::test {

// The test world at its edition's division sizes with the season's money and
// division tables filled, no European place and no winner yet, and the
// random register at `seed`.
inline void prepare_season_close_world(decltype(RNG_STATE) seed) {
    test::build_test_world();
    RNG_STATE = seed;
    fill_season_money_tables();
    fill_division_tables();
    for (int d = 0; d < DIVISIONS; ++d) clubs_per_division[d] = EDITION.division_sizes[d];
    european_qualifiers =
        EuropeanQualifiers{NO_CLUB, {NO_CLUB, NO_CLUB}, {NO_CLUB, NO_CLUB, NO_CLUB, NO_CLUB, NO_CLUB}};
    competition_winners = CompetitionWinners{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, {}};
    competition_winners.play_off_winners.fill(255);
}

class SeasonEnd : public ::testing::Test {
protected:
    void SetUp() override { prepare_season_close_world(12345); }
    static Player& player_of(int club, int slot) { return players()[clubs[club].squad[slot]]; }
};

}  // namespace vlm2::test
