// The club calendar: league matches for the whole season, cup, play-off and
// European ties as far as they are drawn, friendlies of a managed club.
#include "season/club_calendar.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "club_calendar_fixture.h"
#include "records/calendar.h"
#include "records/fixtures.h"
#include "records/manager_slot.h"
#include "season/cups.h"
#include "season_harness.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

using test::Calendar;
using test::ClubCalendar;

TEST_F(ClubCalendar, LeagueMatchesOfTheWholeSeason) {
    const std::vector<int> league_days = days_of(DayType::League);
    ASSERT_EQ(static_cast<int>(league_days.size()), LEAGUE_MATCH_DAYS);
    for (int d = 0; d < DIVISIONS; ++d) {
        const int club = test::first_club_of_division(d) + 1;
        const Calendar c = of(club);
        int matches = 0;
        for (int k = 0; k < LEAGUE_MATCH_DAYS; ++k) {
            const FixtureRound* round = league_round_of_day(d, k);
            int16_t expected = NO_OPPONENT;
            if (round != nullptr) {
                for (int j = 0; j < matches_per_round[d]; ++j) {
                    if (round->pairs[j].home == club) expected = round->pairs[j].away;
                    if (round->pairs[j].away == club) expected = away_at(round->pairs[j].home);
                }
            }
            EXPECT_EQ(c[league_days[k]], expected) << "division " << d << " league day " << k;
            matches += expected != NO_OPPONENT;
        }
        EXPECT_EQ(matches, 2 * (EDITION.division_sizes[d] - 1));
    }
    const Calendar pool = of(LEAGUE_CLUBS + 60);
    for (int day : league_days) EXPECT_EQ(pool[day], NO_OPPONENT);
}

// The league days are kept with the division's fixtures they were read from:
// each change below (a pair's venue, the round order, the matches per
// round, the club's division) must show at the next build, and undoing it
// must bring the first days back.
TEST_F(ClubCalendar, LeagueDaysFollowEveryChangeOfTheirFixtures) {
    const std::vector<int> league_days = days_of(DayType::League);
    const int division = 0;
    const int club = test::first_club_of_division(division) + 1;
    const auto expected = [&](int d) {
        Calendar c;
        c.fill(static_cast<int16_t>(NO_OPPONENT));
        for (int k = 0; k < LEAGUE_MATCH_DAYS; ++k) {
            const FixtureRound* round = league_round_of_day(d, k);
            for (int j = 0; round != nullptr && j < matches_per_round[d]; ++j) {
                if (round->pairs[j].home == club) c[league_days[k]] = round->pairs[j].away;
                if (round->pairs[j].away == club) c[league_days[k]] = away_at(round->pairs[j].home);
            }
        }
        return c;
    };
    const auto league_part = [&](const Calendar& c) {
        Calendar only;
        only.fill(static_cast<int16_t>(NO_OPPONENT));
        for (int day : league_days) only[day] = c[day];
        return only;
    };
    const Calendar first = league_part(of(club));
    ASSERT_EQ(first, expected(division));

    // The club's pair on the first league day it plays, and its place.
    const FixtureRound* round = league_round_of_day(division, 0);
    ASSERT_NE(round, nullptr);
    int j = 0;
    while (round->pairs[j].home != club && round->pairs[j].away != club) ++j;
    FixturePair& pair =
        fixture_rounds[division][static_cast<std::size_t>(round - fixture_rounds[division].data())].pairs[j];
    // A division with another day schedule (where the edition has one),
    // whose fixtures are kept while division 0's stand in for them.
    int other = 1;
    while (other + 1 < DIVISIONS && LEAGUE_DAY_SCHEDULE[other] == LEAGUE_DAY_SCHEDULE[division]) ++other;
    const bool other_schedule = LEAGUE_DAY_SCHEDULE[other] != LEAGUE_DAY_SCHEDULE[division];
    const uint8_t kept_other_matches = matches_per_round[other], kept_other_half = rounds_per_half[other];
    const auto kept_other_order = round_order[other];
    const auto kept_other_rounds = fixture_rounds[other];
    struct Change {
        const char* what;
        std::function<void()> apply, undo;
    };
    const uint8_t kept_matches = matches_per_round[division];
    std::vector<Change> changes = {
        {"the venue", [&] { std::swap(pair.home, pair.away); }, [&] { std::swap(pair.home, pair.away); }},
        {"the round order", [&] { std::swap(round_order[division][0], round_order[division][1]); },
         [&] { std::swap(round_order[division][0], round_order[division][1]); }},
        {"the matches per round", [&] { matches_per_round[division] = static_cast<uint8_t>(j); },
         [&] { matches_per_round[division] = kept_matches; }},
        {"the division", [&] { clubs[club].division = 1; }, [&] { clubs[club].division = division; }},
    };
    // Another division's day schedule with the very same fixtures.
    if (other_schedule)
        changes.push_back(Change{"the division alone",
                                 [&] {
                                     matches_per_round[other] = matches_per_round[division];
                                     rounds_per_half[other] = rounds_per_half[division];
                                     round_order[other] = round_order[division];
                                     fixture_rounds[other] = fixture_rounds[division];
                                     clubs[club].division = static_cast<uint8_t>(other);
                                 },
                                 [&] {
                                     matches_per_round[other] = kept_other_matches;
                                     rounds_per_half[other] = kept_other_half;
                                     round_order[other] = kept_other_order;
                                     fixture_rounds[other] = kept_other_rounds;
                                     clubs[club].division = division;
                                 }});
    for (const Change& change : changes) {
        change.apply();
        const Calendar now = league_part(of(club));
        EXPECT_NE(now, first) << change.what << " changes nothing";
        EXPECT_EQ(now, expected(clubs[club].division)) << change.what;
        change.undo();
        EXPECT_EQ(league_part(of(club)), first) << change.what << " undone";
    }
}

// A damaged matches-per-round byte reads no further than a round's pairs:
// a club left out of the first league day's round rests that day, though
// the next round in the table has him.
TEST_F(ClubCalendar, ARoundIsReadNoFurtherThanItsPairs) {
    const std::vector<int> league_days = days_of(DayType::League);
    const int division = 0;
    const int club = test::first_club_of_division(division) + 1;
    const FixtureRound* round = league_round_of_day(division, 0);
    ASSERT_NE(round, nullptr);
    const std::size_t r = static_cast<std::size_t>(round - fixture_rounds[division].data());
    ASSERT_LT(r + 1, fixture_rounds[division].size());
    const auto plays_in = [club](const FixtureRound& f) {
        for (const FixturePair& p : f.pairs)
            if (p.home == club || p.away == club) return true;
        return false;
    };
    ASSERT_TRUE(plays_in(fixture_rounds[division][r + 1]));
    const FixtureRound kept_round = fixture_rounds[division][r];
    const uint8_t kept_matches = matches_per_round[division];
    for (FixturePair& p : fixture_rounds[division][r].pairs)
        if (p.home == club || p.away == club) p = FixturePair{0, 0};
    matches_per_round[division] = 255;
    const Calendar c = of(club);
    EXPECT_EQ(c[league_days[0]], NO_OPPONENT);
    fixture_rounds[division][r] = kept_round;
    matches_per_round[division] = kept_matches;
}

// A cup round's pairs are searched for the club: a pair holding him with a
// bye or a damaged byte on the other side is passed over for a later one,
// and only the round's own count of pairs is looked at.
TEST_F(ClubCalendar, ACupRoundGivesTheFirstRealPairHoldingTheClub) {
    const std::vector<int> cup_days = days_of(DayType::NationalCup);
    ASSERT_FALSE(cup_days.empty());
    constexpr uint8_t X = 3, Y = 5, Z = 7, DAMAGED = 250;
    static_assert(DAMAGED >= ALL_CLUBS);
    struct Case {
        std::vector<FixturePair> pairs;
        int count;
        int16_t expected;
        const char* what;
    };
    const Case cases[] = {
        {{{X, BYE}, {Y, X}}, 2, away_at(Y), "a bye, then a real pair"},
        {{{DAMAGED, X}, {X, Z}}, 2, Z, "a damaged byte at home, then a real pair"},
        {{{Y, Z}, {Z, X}}, 2, away_at(Z), "away in a later pair"},
        {{{Y, Z}, {Z, Y}, {X, Y}}, 2, NO_OPPONENT, "past the round's pairs"},
        {{{X, Y}}, -1, NO_OPPONENT, "a count below 0"},
        {{{Y, Z}, {X, Y}}, 1000, Y, "a count past the room"},
    };
    for (const Case& k : cases) {
        national_cup.ties[0].fill(FixturePair{BYE, BYE});
        std::copy(k.pairs.begin(), k.pairs.end(), national_cup.ties[0].begin());
        national_cup.ties_per_round[0] = k.count;
        national_cup.round_counter = 0;
        calendar.day = cup_days[0];
        EXPECT_EQ(of(X)[cup_days[0]], k.expected) << k.what;
    }
}

TEST_F(ClubCalendar, EuropeanTiesUpToTheNextEuropeanDay) {
    const std::vector<int> european = {30, 44, 72, 86, 121, 135};
    const int cc_club = 0;  // the domestic champion in the Champions Cup
    Calendar c = of(cc_club);
    EXPECT_NE(c[30], NO_OPPONENT);
    for (std::size_t i = 1; i < european.size(); ++i) EXPECT_EQ(c[european[i]], NO_OPPONENT) << european[i];
    // The group's first matchday.
    int16_t expected = NO_OPPONENT;
    for (int i = 0; i < 8; ++i) {
        const FixturePair t = champions_cup.ties[0][i];
        if (t.home == cc_club) expected = t.away;
        if (t.away == cc_club) expected = away_at(t.home);
    }
    EXPECT_EQ(c[30], expected);

    // A Cup Winners Cup club plays only on the days of all three.
    c = of(1);
    EXPECT_EQ(c[30], NO_OPPONENT);
    EXPECT_NE(c[72], NO_OPPONENT);
    EXPECT_EQ(c[86], NO_OPPONENT);

    test::play_days(6, 31, -1);
    c = of(cc_club);
    EXPECT_NE(c[30], NO_OPPONENT);
    EXPECT_NE(c[44], NO_OPPONENT);
    EXPECT_EQ(c[72], NO_OPPONENT);
    c = of(2);  // the UEFA Cup entrant's second leg is set up after day 30
    EXPECT_NE(c[44], NO_OPPONENT);
    EXPECT_EQ(c[44], static_cast<int16_t>(~c[30])) << "the same tie at the other ground";
}

TEST_F(ClubCalendar, FriendliesOfAManagedClub) {
    manager_count = 1;
    ManagerSlot& slot = manager_slots[0];
    slot.club = 7;
    slot.european_competition = 255;
    slot.friendlies[0] = 30;
    slot.friendlies[1] = NO_OPPONENT;
    slot.friendlies[2] = 31;
    slot.friendlies[3] = 0;
    slot.friendly_venues[2] = 1;
    const Calendar c = of(7);
    EXPECT_EQ(c[5], 30);
    EXPECT_EQ(c[9], NO_OPPONENT);
    EXPECT_EQ(c[12], away_at(31));
    EXPECT_EQ(c[16], 0);
    EXPECT_EQ(of(8)[5], NO_OPPONENT);
}

}  // namespace
}  // namespace vlm2
