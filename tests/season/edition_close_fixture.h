// The fixture of the French and German season close tests: a test world
// whose clubs sit at their editions' division sizes and mid reputations,
// the season's money and division tables filled, and no manager.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/cups.h"
#include "season/new_game.h"
#include "season/season_end.h"
#include "season_end_fixture.h"
#include "setup/history_files.h"
#include "support/test_world.h"

namespace vlm2::test {

class EditionClose : public ::testing::Test {
protected:
    void SetUp() override {
        prepare_season_close_world(2024);
        manager_count = 0;
        calendar.season = 0;
        for (int c = 0; c < LEAGUE_CLUBS; ++c) {
            const int d = clubs[c].division;
            clubs[c].reputation = static_cast<uint8_t>((EDITION.reputation_low[d] + EDITION.reputation_high[d]) / 2);
        }
    }
    // The club at a 0-based place of a division's final table.
    static int at(int division, int place) {
        if (division < 0 || division >= DIVISIONS || place < 0 || place >= LARGEST_DIVISION) return -1;
        return division_table[division][place];
    }
    // The club at 1-based place `from_bottom` counted from the bottom.
    static int bottom(int division, int from_bottom) {
        return at(division, division < DIVISIONS ? clubs_per_division[division] - from_bottom : -1);
    }
    // 20, 22, 18, 18 in France, 18 in every German division.
    static void expect_edition_sizes() {
        std::array<int, DIVISIONS> count{};
        for (int c = 0; c < LEAGUE_CLUBS; ++c) ++count[clubs[c].division];
        for (int d = 0; d < DIVISIONS; ++d) EXPECT_EQ(count[d], EDITION.division_sizes[d]) << "division " << d;
    }
};

}  // namespace vlm2::test
