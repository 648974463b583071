// The English club calendar: national and league cup ties as far as they
// are drawn, and the play-offs once the league is over.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "club_calendar_fixture.h"
#include "records/calendar.h"
#include "records/fixtures.h"
#include "records/manager_slot.h"
#include "season/club_calendar.h"
#include "season/cups.h"
#include "season_harness.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

static_assert(EDITION.id == EditionId::English, "English rules: built into the English edition only");

using test::Calendar;
using test::ClubCalendar;

TEST_F(ClubCalendar, CupTiesOnlyAsFarAsDrawn) {
    const std::vector<int> cup_days = days_of(DayType::NationalCup);
    const std::vector<int> replay_days = days_of(DayType::NationalCupReplays);
    const FixturePair tie = national_cup.ties[0][0];
    const FixturePair bye = national_cup.ties[0][national_cup.ties_per_round[0]];
    ASSERT_EQ(bye.away, BYE);
    EXPECT_EQ(of(tie.home)[cup_days[0]], tie.away);
    EXPECT_EQ(of(tie.away)[cup_days[0]], away_at(tie.home));
    EXPECT_EQ(of(bye.home)[cup_days[0]], NO_OPPONENT);
    for (std::size_t r = 1; r < cup_days.size(); ++r) EXPECT_EQ(of(tie.home)[cup_days[r]], NO_OPPONENT);
    for (int d : replay_days) EXPECT_EQ(of(tie.home)[d], NO_OPPONENT);

    // Once the first round is played, its replays and the second round show.
    const int managed = tie.home;  // draws every cup match and wins every shoot-out
    manager_count = 1;
    manager_slots[0].club = managed;
    manager_slots[0].shoot_out = 1;
    test::play_days(6, cup_days[0], managed);
    calendar.day = cup_days[0] + 1;
    Calendar c = of(managed);
    EXPECT_EQ(c[cup_days[0]], tie.away);
    EXPECT_EQ(c[replay_days[0]], away_at(tie.away)) << "the replay at the other ground";
    EXPECT_EQ(c[cup_days[1]], NO_OPPONENT) << "the second round is not drawn yet";
    test::play_days(cup_days[0] + 1, replay_days[0], managed);
    calendar.day = replay_days[0] + 1;
    c = of(managed);
    EXPECT_NE(c[cup_days[1]], NO_OPPONENT);
    EXPECT_EQ(c[cup_days[2]], NO_OPPONENT);

    // The league cup's first round is two-legged: the second leg shows once set up.
    const std::vector<int> lc_days = days_of(DayType::LeagueCup);
    const std::vector<int> lc_second = days_of(DayType::LeagueCupReplays);
    const FixturePair lc = league_cup.ties[0][0];
    c = of(lc.home);
    EXPECT_EQ(c[lc_days[0]], lc.away);
    EXPECT_EQ(c[lc_second[0]], away_at(lc.away));
}

TEST_F(ClubCalendar, PlayOffsOnceTheLeagueIsOver) {
    test::play_days(6, 288, -1);
    const int d = 1;
    const int p = EDITION.promoted[d];
    const int third = division_table[d][p], sixth = division_table[d][p + 3];
    calendar.day = 289;
    Calendar c = of(third);
    EXPECT_EQ(c[299], sixth);
    EXPECT_EQ(c[303], NO_OPPONENT) << "second legs are set up after the first";
    EXPECT_EQ(c[306], NO_OPPONENT);
    test::play_days(289, 299, -1);
    c = of(third);
    EXPECT_EQ(c[303], away_at(sixth));
    test::play_days(300, 303, -1);
    const FixturePair f = play_offs[d].ties[1][0];
    c = of(f.home);
    EXPECT_EQ(c[306], f.away);
    EXPECT_EQ(of(division_table[0][3])[299], NO_OPPONENT) << "a division without play-offs";
}

}  // namespace
}  // namespace vlm2
