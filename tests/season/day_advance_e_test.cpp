// The English cup days' fixtures: the national cup final on a good pitch,
// and a league cup second leg carrying the first leg's score.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "day_advance_fixture.h"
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

namespace vlm2 {
namespace {

// The expected fixture fields below follow the English rules, so a build for another edition stops
// here instead of failing test by test.
static_assert(EDITION.id == EditionId::English, "English rules: built into the English edition only");

using test::DayAdvance;
using test::first_day_of;

TEST_F(DayAdvance, NationalCupFinalFixtureAndItsGoodPitch) {
    const int day = first_day_of(DayType::NationalCup);
    ASSERT_GE(day, 0);
    const int final = NationalCupDraw::ROUNDS - 1;
    // The final is entered by hand, with no earlier round behind it. Club 0, the manager's, is the
    // away side.
    national_cup.round_counter = final;
    national_cup.ties_per_round[final] = 1;
    national_cup.ties[final][0] = FixturePair{5, 0};
    // The day must be set first, since the set-up takes its fixtures from the calendar's current
    // day.
    calendar.day = day;
    set_up_day_fixtures();
    const ManagerSlot& slot = manager_slots[0];
    // An away opponent is stored as its complement, so ~5 is -6. Unlike a minus sign, this also
    // works for club 0.
    EXPECT_EQ(slot.opponent, ~5);
    EXPECT_EQ(slot.tie_kind, 1);
    EXPECT_EQ(slot.competition, COMPETITION_NATIONAL_CUP);
    EXPECT_EQ(slot.stage, 0);
    EXPECT_EQ(slot.leg, 0);
    // One Good pitch could come by chance, so the draw is repeated.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(draw_match_pitch_condition(0, 4, slot.competition, slot.stage), 0) << "a final on a Good pitch";
}

TEST_F(DayAdvance, SecondLegCarriesTheFirstLegScore) {
    const int day = first_day_of(DayType::LeagueCupReplays);
    ASSERT_GE(day, 0);
    league_cup.round_counter = 0;  // a two-legged round
    league_cup.ties_per_round[0] = 1;
    league_cup.ties[0][0] = FixturePair{0, 9};
    // Club 0 won the first leg 2-1 at home: its goals are in the high byte.
    league_cup.results[0][0] = static_cast<int16_t>(2 * 256 + 1);
    league_cup.second_ties_per_round[0] = 1;
    league_cup.second_ties[0][0] = FixturePair{9, 0};
    // A replay day is passed over while this is 0.
    cup_pending.league_cup = 1;
    calendar.day = day;
    set_up_day_fixtures();
    const ManagerSlot& slot = manager_slots[0];
    EXPECT_EQ(slot.opponent, ~9);
    EXPECT_EQ(slot.tie_kind, 4);
    EXPECT_EQ(slot.leg, 3);
    // The score is kept as the first leg was played, not turned round for today's home side.
    EXPECT_EQ(slot.first_leg_score, 2 * 256 + 1);
    // 9 lost 1-2 away in the first leg: 2-1 today is level on aggregate and on away goals.
    EXPECT_TRUE(tie_needs_decision(slot.tie_kind, 2 * 256 + 1, slot.first_leg_score));
    // A 1-1 today makes it 3-2 to club 0 on aggregate, so nothing is left to decide.
    EXPECT_FALSE(tie_needs_decision(slot.tie_kind, 1 * 256 + 1, slot.first_leg_score));
}

}  // namespace
}  // namespace vlm2
