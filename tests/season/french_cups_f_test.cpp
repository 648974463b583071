// The French edition's domestic cups and daily set-up: who enters each round
// of the Coupe de France and the Coupe de Ligue, the replays of level ties,
// the league days on which divisions rest and the fixture fields of the cup
// days. French edition only.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "season/day_advance.h"
#include "season/turn_end.h"
#include "season_harness.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

using test::clubs_of_round;
using test::score;
using test::winners_of_round;

// Runs the French cup rounds on a built world and checks who is drawn, what follows a level tie
// and which fixture a manager gets on the day. Some tests write results straight into national_cup
// or league_cup and let advance_competitions or draw_cup_round carry the cup on; one plays whole
// seasons instead. A level tie sets cup_pending and holds round_counter back until the replay day
// has been advanced. This state is global, so a loop that opens several seasons builds the world
// again first.
constexpr int DIVISION_1 = 0, DIVISION_2 = 1, GROUPE_A = 2, GROUPE_B = 3;

// Takes the places from `from` up to but not including `to`, counted from 0 in the division's
// season order, and stops early at the division's size. A set is returned because the draw may
// pair the entrants in any order.
std::set<int> season_order(int division, int from, int to) {
    std::set<int> out;
    for (int i = from; i < to && i < clubs_per_division[division]; ++i) out.insert(fixture_club_order[division][i]);
    return out;
}

std::set<int> joined(std::initializer_list<std::set<int>> parts) {
    std::set<int> out;
    for (const auto& p : parts) out.insert(p.begin(), p.end());
    return out;
}

// The search includes `from` itself and the season's last day, and gives -1 when no day has the
// type. Passing the current day as `from` finds the replay day that belongs to the round just
// played.
int first_day_of(DayType type, int from = 0) {
    for (int d = from; d <= SEASON_LAST_DAY; ++d)
        if (day_type_of(d) == type) return d;
    return -1;
}

static_assert(EDITION.id == EditionId::French, "French rules: built into the French edition only");

class FrenchCups : public test::CupTest {
protected:
    // The seed and the qualifiers are written over the freshly built world. The season is not
    // opened here: a test calls open_season itself if it needs one, after any changes of its own.
    void SetUp() override {
        test::build_test_world();
        RNG_STATE = 4711;
        european_qualifiers.champion = 0;
        european_qualifiers.cup_winners = {1, NO_CLUB};
        european_qualifiers.uefa_places = {2, 3, NO_CLUB, NO_CLUB, NO_CLUB};
    }
};

TEST_F(FrenchCups, DrawsOverManySeedsTakeEachRoundsEntrantsFromTheSeasonOrder) {
    // The counts follow from the entrants. Coupe de France: 10 + 10 group clubs make 10 ties;
    // their 10 winners, 16 more group clubs and Division 2's 22 make 48 clubs, 24 ties; 12 winners
    // and Division 1's 20 make 32 clubs, 16 ties. Coupe de Ligue: 2 group clubs and 22 make 12
    // ties, then 12 winners and 20 make 16.
    constexpr int NATIONAL_TIES[8] = {10, 24, 12, 16, 8, 4, 2, 1};
    constexpr int LEAGUE_TIES[6] = {12, 16, 8, 4, 2, 1};
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        test::build_test_world();
        RNG_STATE = seed;
        european_qualifiers.champion = 0;
        test::open_season();
        test::play_days(5, SEASON_LAST_DAY, -1);

        for (int r = 0; r < 8; ++r) {
            EXPECT_EQ(national_cup.ties_per_round[r], NATIONAL_TIES[r]) << "national round " << r;
            // The list keeps a club that was drawn twice, while the set drops the repeat, so the
            // two sizes differ if a club stands in two ties of one round.
            const std::vector<int> listed = test::clubs_listed_in_round(national_cup, r);
            EXPECT_EQ(std::set<int>(listed.begin(), listed.end()).size(), listed.size()) << "a club twice";
        }
        EXPECT_EQ(clubs_of_round(national_cup, 0),
                  joined({season_order(GROUPE_A, 8, 18), season_order(GROUPE_B, 8, 18)}));
        EXPECT_EQ(clubs_of_round(national_cup, 1),
                  joined({winners_of_round(national_cup, 0), season_order(GROUPE_A, 0, 8), season_order(GROUPE_B, 0, 8),
                          season_order(DIVISION_2, 0, 22)}));
        EXPECT_EQ(clubs_of_round(national_cup, 2), winners_of_round(national_cup, 1));
        EXPECT_EQ(clubs_of_round(national_cup, 3),
                  joined({winners_of_round(national_cup, 2), season_order(DIVISION_1, 0, 20)}));
        for (int r = 4; r < 8; ++r) EXPECT_EQ(clubs_of_round(national_cup, r), winners_of_round(national_cup, r - 1));

        for (int r = 0; r < 6; ++r) EXPECT_EQ(league_cup.ties_per_round[r], LEAGUE_TIES[r]) << "league round " << r;
        EXPECT_EQ(clubs_of_round(league_cup, 0), joined({season_order(GROUPE_A, 0, 1), season_order(GROUPE_B, 0, 1),
                                                         season_order(DIVISION_2, 0, 22)}));
        EXPECT_EQ(clubs_of_round(league_cup, 1),
                  joined({winners_of_round(league_cup, 0), season_order(DIVISION_1, 0, 20)}));
        // Only the first club of each group enters this cup, so of the 36 clubs in the two groups
        // 34 must still have the progress value 255 at the season's end.
        int never_entered = 0;
        for (int c = 0; c < LEAGUE_CLUBS; ++c)
            if (clubs[c].division >= GROUPE_A && clubs[c].progress[PROGRESS_LEAGUE_CUP] == 255) ++never_entered;
        EXPECT_EQ(never_entered, 34);

        // Both finals were collected: the winner one round further than the runner-up.
        const CompetitionWinners& w = competition_winners;
        // These stop the test on failure, because the winners are used as indices into clubs just
        // below and -1 would read before the table.
        ASSERT_NE(w.national_cup_winner, -1);
        ASSERT_NE(w.league_cup_winner, -1);
        // Rounds are numbered from 0, so the Coupe de France final is round 7: its loser stays at
        // 7 and its winner moves to 8. The Coupe de Ligue final is round 5, which gives 5 and 6.
        EXPECT_EQ(clubs[w.national_cup_winner].progress[PROGRESS_NATIONAL_CUP], 8);
        EXPECT_EQ(clubs[w.national_cup_runner_up].progress[PROGRESS_NATIONAL_CUP], 7);
        EXPECT_EQ(clubs[w.league_cup_winner].progress[PROGRESS_LEAGUE_CUP], 6);
        EXPECT_EQ(clubs[w.league_cup_runner_up].progress[PROGRESS_LEAGUE_CUP], 5);
        EXPECT_EQ(national_cup.round_counter, 8);
        EXPECT_EQ(league_cup.round_counter, 6);
    }
}

// The Coupe de Ligue's semi-final draw makes the news of the draw for a
// managed club among the entrants one time in three; its final draw none.
TEST_F(FrenchCups, TheCoupeDeLigueSemiFinalDrawMakesTheNews) {
    manager_count = 1;
    manager_slots[0].club = 40;
    constexpr int SEMI = LeagueCupDraw::ROUNDS - 2;
    for (const int round : {SEMI, SEMI + 1}) {
        SCOPED_TRACE(round);
        // The round before is made by hand: four ties lead to the two semi-finals, two ties to the
        // final.
        const int ties_before = round == SEMI ? 4 : 2;
        int items = 0;
        for (int seed = 1; seed <= 60; ++seed) {
            RNG_STATE = seed;
            LeagueCupDraw& cup = league_cup;
            cup.round_counter = round;
            cup.ties_per_round[round - 1] = ties_before;
            cup.second_ties_per_round[round - 1] = 0;
            // Each home club wins 1-0, so clubs 40 upwards go through and the managed club 40 is
            // among the entrants in every one of the 60 draws.
            for (int i = 0; i < ties_before; ++i) {
                cup.ties[round - 1][i] = FixturePair{static_cast<uint8_t>(40 + i), static_cast<uint8_t>(60 + i)};
                cup.results[round - 1][i] = score(1, 0);
            }
            // Cleared for each seed, so that a count of 1 after the draw can only come from this
            // draw.
            manager_slots[0].news_count = 0;
            draw_cup_round(CUP_LEAGUE);
            ASSERT_EQ(cup.ties_per_round[round], ties_before / 2);
            if (manager_slots[0].news_count == 1) {
                EXPECT_EQ(manager_slots[0].news[0].story1, STORY_CUP_DRAW);
                ++items;
            }
        }
        if (round == SEMI) {
            // One draw in three over 60 seeds is about 20 items. The bounds are wide because only
            // the rough rate matters, and the fixed seeds give the same count on every run.
            EXPECT_GT(items, 5);
            EXPECT_LT(items, 40);
        } else {
            EXPECT_EQ(items, 0);
        }
    }
}

TEST_F(FrenchCups, LevelTieIsReplayedAtTheOtherGroundOnTheNextReplayDay) {
    test::open_season();
    // Round 1 of the Coupe de France: the first tie level, the rest won at home.
    for (int i = 0; i < national_cup.ties_per_round[0]; ++i) national_cup.results[0][i] = score(i == 0 ? 1 : 2, 1);
    // Kept as a copy, to compare the replay's grounds and its winner with the first match later
    // on.
    const FixturePair level = national_cup.ties[0][0];
    calendar.day = first_day_of(DayType::NationalCup);
    advance_competitions(static_cast<int>(DayType::NationalCup));
    // The one level tie leaves the cup pending. The round counter must stay at 0, since the winner
    // of this tie is still missing from the entrants of round 1.
    EXPECT_EQ(cup_pending.national_cup, 1);
    EXPECT_EQ(national_cup.round_counter, 0) << "the next draw waits for the replay";
    ASSERT_EQ(national_cup.second_ties_per_round[0], 1);
    EXPECT_EQ(national_cup.second_ties[0][0].home, level.away);
    EXPECT_EQ(national_cup.second_ties[0][0].away, level.home);

    const int replay_day = first_day_of(DayType::NationalCupReplays, calendar.day);
    EXPECT_FALSE(day_is_passed_over(replay_day));
    // Each listed fixture points at the cup's own result field, so the score written through it
    // below is the one the replay day's advance reads.
    const DayCupFixtures today = list_day_cup_fixtures(DayType::NationalCupReplays);
    ASSERT_EQ(today.count, 1);
    EXPECT_EQ(today.fixtures[0].home, level.away);

    // A level replay between computer clubs goes by chance and marks the winner.
    toss_winners.marked.clear();
    // A reference, not a copy: it shows what the advance below adds to the list just cleared.
    const std::vector<int>& marked = toss_winners.marked;
    *today.fixtures[0].result = score(0, 0);
    calendar.day = replay_day;
    advance_competitions(static_cast<int>(DayType::NationalCupReplays));
    EXPECT_EQ(national_cup.round_counter, 1);
    EXPECT_EQ(national_cup.ties_per_round[1], 24);
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_TRUE(clubs_of_round(national_cup, 1).count(marked[0]));
    EXPECT_TRUE(marked[0] == level.home || marked[0] == level.away);
}

TEST_F(FrenchCups, LevelReplayOfAManagedClubGoesByItsShootOutByte) {
    for (const uint8_t shoot_out : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(static_cast<int>(shoot_out));
        // Built afresh for each value, since the first pass leaves the cup drawn on to round 1.
        test::build_test_world();
        test::open_season();
        const FixturePair tie = league_cup.ties[0][0];
        manager_count = 1;
        manager_slots[0].club = tie.home;
        // With the replay level, 1 sends the managed club through and 2 its opponent. The byte is
        // set before either match day is advanced.
        manager_slots[0].shoot_out = shoot_out;
        // Only the manager's tie ends level, 2-2, and the others are 3-2 at home, so the single
        // replay at index 0 is his.
        for (int i = 0; i < league_cup.ties_per_round[0]; ++i) league_cup.results[0][i] = score(i == 0 ? 2 : 3, 2);
        advance_competitions(static_cast<int>(DayType::LeagueCup));
        ASSERT_EQ(cup_pending.league_cup, 1);
        ASSERT_EQ(league_cup.second_ties_per_round[0], 1);
        league_cup.second_results[0][0] = score(1, 1);
        advance_competitions(static_cast<int>(DayType::LeagueCupReplays));
        const std::set<int> next = clubs_of_round(league_cup, 1);
        EXPECT_EQ(next.count(tie.home), shoot_out == 1 ? 1u : 0u);
        EXPECT_EQ(next.count(tie.away), shoot_out == 1 ? 0u : 1u);
    }
}

TEST_F(FrenchCups, RoundWithoutALevelTieIsDrawnOnAtOnceAndItsReplayDayPassedOver) {
    test::open_season();
    // Every tie is an away win, so nothing is left to replay: the cup is not pending, and the 12
    // winners join Division 1's 20 clubs in 16 ties at once.
    for (int i = 0; i < league_cup.ties_per_round[0]; ++i) league_cup.results[0][i] = score(0, 1);
    const int day = first_day_of(DayType::LeagueCup);
    calendar.day = day;
    advance_competitions(static_cast<int>(DayType::LeagueCup));
    EXPECT_EQ(cup_pending.league_cup, 0);
    EXPECT_EQ(league_cup.round_counter, 1);
    EXPECT_EQ(league_cup.ties_per_round[1], 16);
    // The replay day stays in the calendar; it is passed over because no replay is pending.
    EXPECT_TRUE(day_is_passed_over(first_day_of(DayType::LeagueCupReplays, day)));
    EXPECT_EQ(list_day_cup_fixtures(DayType::LeagueCupReplays).count, 0);
}

TEST_F(FrenchCups, DamagedCupTablesPlayOnInsideTheirTables) {
    test::open_season();
    // A round counter past the last round draws nothing.
    national_cup.round_counter = 40;
    // This is the other end of the range, a counter below the first round.
    league_cup.round_counter = -3;
    draw_cup_round(CUP_NATIONAL);
    draw_cup_round(CUP_LEAGUE);
    EXPECT_EQ(list_day_cup_fixtures(DayType::NationalCup).count, 0);
    set_up_replays(CUP_NATIONAL);
    // Club bytes past the club table and counts past the room.
    national_cup.round_counter = 1;
    national_cup.ties_per_round[0] = 1000;
    for (auto& t : national_cup.ties[0]) t = FixturePair{250, 251};
    for (auto& r : national_cup.results[0]) r = score(3, 1);
    national_cup.second_ties_per_round[0] = 5000;
    draw_cup_round(CUP_NATIONAL);
    // Whatever was drawn from the bad bytes, each club number in the new round must still be an
    // index inside the club table.
    for (int i = 0; i < national_cup.ties_per_round[1]; ++i) {
        EXPECT_LT(national_cup.ties[1][i].home, ALL_CLUBS);
        EXPECT_LT(national_cup.ties[1][i].away, ALL_CLUBS);
    }
    // Back in round 0 the tie count is still 1000 and the replay count 5000, so the set-up has to
    // bring the latter within the room of the table.
    national_cup.round_counter = 0;
    set_up_replays(CUP_NATIONAL);
    EXPECT_LE(national_cup.second_ties_per_round[0], NationalCupDraw::ROOM);
    manager_count = 1;
    manager_slots[0].club = 0;
    calendar.day = first_day_of(DayType::NationalCupReplays);
    cup_pending.national_cup = 1;
    // No expectation follows: the daily set-up only has to get through these tables and return.
    set_up_day_fixtures();
}

// Adds an open season and one manager with no friendlies booked, so that no friendly can take the
// place of the league or cup fixture under test. The base set-up must run first, because it builds
// the world that open_season works on. A test picks the club with manage, which changes the
// manager's slot alone.
class FrenchDays : public FrenchCups {
protected:
    void SetUp() override {
        FrenchCups::SetUp();
        test::open_season();
        manager_count = 1;
        for (auto& f : manager_slots[0].friendlies) f = NO_OPPONENT;
    }
    void manage(int club) { manager_slots[0].club = club; }
};

TEST_F(FrenchDays, LeagueDayFiveHasOnlyDivisionTwo) {
    // League days are counted from 0 here, so index 4 is the fifth.
    for (int d = 0; d < DIVISIONS; ++d)
        EXPECT_EQ(league_round_of_day(d, 4) != nullptr, d == DIVISION_2) << "division " << d;
    manage(fixture_club_order[DIVISION_1][0]);
    int league_days = 0, day = 0;
    // The loop steps once more after finding the fifth league day, hence the day - 1 below.
    for (; league_days < 5; ++day)
        if (day_type_of(day) == DayType::League) ++league_days;
    calendar.day = day - 1;
    // Must agree with the calendar day: four league days come before the fifth.
    set_up_league_days = 4;
    set_up_day_fixtures();
    EXPECT_EQ(manager_slots[0].opponent, NO_OPPONENT) << "Division 1 rests";
    EXPECT_FALSE(day_is_passed_over(calendar.day)) << "the day still stops the advance";
}

TEST_F(FrenchDays, DayTwentyNineHasNothingAndTheFirstLeagueCupRoundIsDayFiftyEight) {
    EXPECT_EQ(day_type_of(29), DayType::None);
    EXPECT_TRUE(day_is_passed_over(29));
    EXPECT_EQ(first_day_of(DayType::LeagueCup), 58);
    EXPECT_EQ(first_day_of(DayType::NationalCup), 75);
}

TEST_F(FrenchDays, CupDayFixtureFields) {
    struct Case {
        DayType type;
        bool league_cup;
        int round;
        bool replay;
        uint8_t tie_kind, competition, stage, leg;
    };
    // The stage is the number of rounds left before the final, at most 3: Coupe de Ligue round 3
    // of 0 to 5 gives 2, round 0 gives 3. The tie kind is 2 and the leg 1 for replays; among first
    // matches only the Coupe de France final has tie kind 1.
    const Case cases[] = {
        {DayType::NationalCup, false, 0, false, 0, COMPETITION_NATIONAL_CUP, 3, 0},
        {DayType::NationalCup, false, 7, false, 1, COMPETITION_NATIONAL_CUP, 0, 0},
        {DayType::NationalCupReplays, false, 6, true, 2, COMPETITION_NATIONAL_CUP, 1, 1},
        {DayType::LeagueCup, true, 5, false, 0, COMPETITION_LEAGUE_CUP, 0, 0},
        {DayType::LeagueCup, true, 0, false, 0, COMPETITION_LEAGUE_CUP, 3, 0},
        {DayType::LeagueCupReplays, true, 3, true, 2, COMPETITION_LEAGUE_CUP, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.round);
        // The round of the cup the day belongs to: 4 v 9, replayed 9 v 4.
        const auto set_round = [&](auto& draw) {
            // Both the tie and its replay are filled in, so the type of the day alone decides
            // which of them becomes the fixture.
            draw.round_counter = c.round;
            draw.ties[c.round][0] = {4, 9};
            draw.second_ties[c.round][0] = {9, 4};
            draw.ties_per_round[c.round] = draw.second_ties_per_round[c.round] = 1;
        };
        if (c.league_cup)
            set_round(league_cup);
        else
            set_round(national_cup);
        cup_pending.national_cup = cup_pending.league_cup = 1;
        manage(4);
        calendar.day = first_day_of(c.type);
        set_up_day_fixtures();
        const ManagerSlot& slot = manager_slots[0];
        // An away match is stored as the complement of the opponent's number, so ~9 is -10. Unlike
        // a minus sign, this also tells club 0 away (-1) from club 0 at home.
        EXPECT_EQ(slot.opponent, c.replay ? ~9 : 9);
        EXPECT_EQ(slot.tie_kind, c.tie_kind);
        EXPECT_EQ(slot.competition, c.competition);
        EXPECT_EQ(slot.stage, c.stage);
        EXPECT_EQ(slot.leg, c.leg);
    }
}

TEST_F(FrenchDays, CalculatingPanelsNameTheFrenchCups) {
    // The cup's own days and its replay days must share one title.
    EXPECT_EQ(results_title_of(static_cast<int>(DayType::NationalCup)), "Coupe de France Results");
    EXPECT_EQ(results_title_of(static_cast<int>(DayType::NationalCupReplays)), "Coupe de France Results");
    EXPECT_EQ(results_title_of(static_cast<int>(DayType::LeagueCupReplays)), "Coupe de Ligue Results");
}

}  // namespace
}  // namespace vlm2
