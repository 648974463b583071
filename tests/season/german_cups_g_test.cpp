// The German edition's DFB-Pokal and calendar: the draw of every round with
// its byes, ties decided on the day without replays, the fixture fields of a
// cup day, the advance to the first round, the record division counted by
// level and the first season's Champions Cup groups. German edition only.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "cup_fixture.h"
#include "match/match_day.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/club_calendar.h"
#include "season/cups.h"
#include "season/day_advance.h"
#include "season/new_game.h"
#include "season/new_season.h"
#include "season/turn_end.h"
#include "season_harness.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

using test::score;

constexpr int POKAL_DAY_1 = 61;

// A build for another edition stops here at compile time instead of failing later on counts and
// days that hold for the German rules only.
static_assert(EDITION.id == EditionId::German, "German rules: built into the German edition only");

class GermanCup : public test::CupTest {
protected:
    // The records are globals that the tests write to directly, so each test starts by rebuilding
    // the world. The fixed random state makes the draws repeat from run to run, and the qualifiers
    // name distinct clubs, with NO_CLUB in the slots that stay empty.
    void SetUp() override {
        test::build_test_world();
        RNG_STATE = 99;
        european_qualifiers.champion = 0;
        european_qualifiers.cup_winners = {1, NO_CLUB};
        european_qualifiers.uefa_places = {2, 3, 4, NO_CLUB, NO_CLUB};
    }
};

// Follows the field through twelve whole seasons. The counts hang together: 44 ties and 20 byes
// use 2 * 44 + 20 = 108 clubs, the 44 winners and 20 byes make 64 clubs for 32 ties, and from
// there each round halves down to the final.
TEST_F(GermanCup, EveryRoundOverManySeeds) {
    constexpr int TIES[7] = {44, 32, 16, 8, 4, 2, 1};
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        test::build_test_world();
        // Set before the season opens, because round 1 is already drawn when open_season returns
        // and a later seed could not change it.
        RNG_STATE = seed;
        european_qualifiers.champion = 0;
        test::open_season();

        // Round 1: 44 ties and 20 byes (pairs 44 to 63), every league club once.
        ASSERT_EQ(national_cup.ties_per_round[0], 44);
        std::vector<int> seen = test::clubs_listed_in_round(national_cup, 0);
        std::vector<int> byes;
        // A round has room for 64 pairs. ties_per_round counts only the 44 that are played; the
        // byes sit behind them, with the club in home and BYE in away.
        for (int i = 44; i < 64; ++i) {
            EXPECT_EQ(national_cup.ties[0][i].away, BYE) << "pair " << i;
            byes.push_back(national_cup.ties[0][i].home);
        }
        seen.insert(seen.end(), byes.begin(), byes.end());
        EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), 108u);
        for (int c : seen) {
            EXPECT_LT(c, LEAGUE_CLUBS);
            EXPECT_EQ(clubs[c].progress[PROGRESS_NATIONAL_CUP], 0);
        }

        test::play_days(5, SEASON_LAST_DAY, -1);
        for (int r = 0; r < 7; ++r) EXPECT_EQ(national_cup.ties_per_round[r], TIES[r]) << "round " << r;
        // Round 2: the 44 winners and the 20 bye clubs, each once.
        const std::vector<int> second = test::clubs_listed_in_round(national_cup, 1);
        std::set<int> expected = test::winners_of_round(national_cup, 0);
        EXPECT_EQ(expected.size(), 44u);
        expected.insert(byes.begin(), byes.end());
        EXPECT_EQ(std::set<int>(second.begin(), second.end()), expected);
        // The set comparison would pass with a club listed twice; the length of 64 rules that out.
        EXPECT_EQ(second.size(), 64u);
        for (int r = 2; r < 7; ++r) {
            EXPECT_EQ(test::clubs_of_round(national_cup, r), test::winners_of_round(national_cup, r - 1))
                << "round " << r;
        }
        for (int r = 0; r < 7; ++r) EXPECT_EQ(national_cup.second_ties_per_round[r], 0) << "nothing is replayed";

        // The counter is the index of the round to play next, so after the final, index 6, it
        // rests at 7, one past the last round.
        EXPECT_EQ(national_cup.round_counter, 7);
        const CompetitionWinners& w = competition_winners;
        ASSERT_GE(w.national_cup_winner, 0);
        ASSERT_GE(w.national_cup_runner_up, 0);
        const FixturePair final = national_cup.ties[6][0];
        EXPECT_TRUE((final.home == w.national_cup_winner && final.away == w.national_cup_runner_up) ||
                    (final.away == w.national_cup_winner && final.home == w.national_cup_runner_up));
        // Progress goes by the round reached and not by matches won: a finalist that had a bye in
        // round 1 is held to the same 7 or 6 as one that played it.
        EXPECT_EQ(clubs[w.national_cup_winner].progress[PROGRESS_NATIONAL_CUP], 7);
        EXPECT_EQ(clubs[w.national_cup_runner_up].progress[PROGRESS_NATIONAL_CUP], 6);
        EXPECT_EQ(w.league_cup_winner, -1);
    }
}

// draw_cup_round can still be called for both competitions here and has to leave the records
// alone. The copies are taken after the season opens, when the national draw holds real pairs, and
// are compared byte by byte so that a write to any field shows.
TEST_F(GermanCup, LeagueCupAndPlayOffDrawsChangeNothing) {
    test::open_season();
    const NationalCupDraw national = national_cup;
    const LeagueCupDraw league = league_cup;
    const auto offs = play_offs;
    const auto club_table = clubs;
    const CompetitionWinners winners = competition_winners;
    draw_cup_round(CUP_LEAGUE);
    draw_cup_round(CUP_PLAY_OFFS);
    EXPECT_EQ(std::memcmp(&national, &national_cup, sizeof national), 0);
    EXPECT_EQ(std::memcmp(&league, &league_cup, sizeof league), 0);
    EXPECT_EQ(std::memcmp(&offs, &play_offs, sizeof offs), 0);
    EXPECT_EQ(std::memcmp(&club_table, &clubs, sizeof clubs), 0);
    EXPECT_EQ(std::memcmp(&winners, &competition_winners, sizeof winners), 0);
}

// Two ties end level and are settled in different ways: pair 0 has the manager's club and follows
// the shoot-out, pair 1 has computer clubs and is tossed. The other 42 are home wins, so they add
// nothing to the tosses.
TEST_F(GermanCup, LevelTiesAreDecidedOnTheDayWithoutReplays) {
    test::open_season();
    const FixturePair managed_tie = national_cup.ties[0][0], computer_tie = national_cup.ties[0][1];
    manager_count = 1;
    // The managed club is the away side, so a shoot_out of 1 must come out as settled_by 2. This
    // tells a win for the manager's club apart from a win for the home side.
    manager_slots[0].club = managed_tie.away;
    manager_slots[0].shoot_out = 1;  // won 4-3 on penalties after 2-2
    for (int i = 0; i < 44; ++i) national_cup.results[0][i] = score(1, 0);
    national_cup.results[0][0] = score(2, 2);
    national_cup.results[0][1] = score(0, 0);
    toss_winners.marked.clear();
    const std::vector<int>& tossed = toss_winners.marked;
    calendar.day = POKAL_DAY_1;
    advance_competitions(static_cast<int>(DayType::NationalCup));

    EXPECT_EQ(national_cup.second_ties_per_round[0], 0);
    EXPECT_EQ(cup_pending.national_cup, 0);
    EXPECT_EQ(national_cup.round_counter, 1) << "the next round is drawn at once";
    const std::set<int> through = test::clubs_of_round(national_cup, 1);
    EXPECT_TRUE(through.count(managed_tie.away));
    EXPECT_FALSE(through.count(managed_tie.home));
    EXPECT_EQ(national_cup.settled_by[0][0], 2) << "the away side went through";
    // Exactly one mark, because the shoot-out tie must not be tossed as well. The assertion also
    // guards the tossed[0] reads below.
    ASSERT_EQ(tossed.size(), 1u);
    EXPECT_TRUE(tossed[0] == computer_tie.home || tossed[0] == computer_tie.away);
    EXPECT_TRUE(through.count(tossed[0]));
    EXPECT_EQ(national_cup.settled_by[0][1], tossed[0] == computer_tie.home ? 1 : 2);
}

// Each round is set up by hand with a single pair, 12 at home to 7, so the managed club meets all
// seven cup days without having to win its way there.
TEST_F(GermanCup, EveryRoundOfAManagedClubIsATieDecidedOnTheDay) {
    test::open_season();
    manager_count = 1;
    manager_slots[0].club = 7;
    constexpr int DAYS[7] = {61, 96, 131, 166, 201, 243, 292};
    // The stage counts down to the final: 3 for the first four rounds, 2 for the round of four
    // ties, 1 for that of two and 0 for the final.
    constexpr uint8_t STAGES[7] = {3, 3, 3, 3, 2, 1, 0};
    for (int r = 0; r < 7; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(day_type_of(DAYS[r]), DayType::NationalCup);
        national_cup.round_counter = r;
        national_cup.ties_per_round[r] = 1;
        national_cup.ties[r][0] = FixturePair{12, 7};
        calendar.day = DAYS[r];
        set_up_day_fixtures();
        const ManagerSlot& slot = manager_slots[0];
        // The bitwise complement marks an away match, so club 12 becomes -13. A home match keeps
        // the plain index, as the calendar check in the next test shows.
        EXPECT_EQ(slot.opponent, ~12);
        EXPECT_EQ(slot.tie_kind, 2);
        EXPECT_EQ(slot.competition, COMPETITION_NATIONAL_CUP);
        EXPECT_EQ(slot.stage, STAGES[r]);
        EXPECT_EQ(slot.leg, 0);
        EXPECT_TRUE(tie_needs_decision(slot.tie_kind, score(1, 1), slot.first_leg_score));
    }
    EXPECT_EQ(results_title_of(static_cast<int>(DayType::NationalCup)), "DFB-Pokal Results");
    for (int d = 0; d <= SEASON_LAST_DAY; ++d) {
        const DayType t = day_type_of(d);
        EXPECT_TRUE(t != DayType::NationalCupReplays && t != DayType::LeagueCup && t != DayType::LeagueCupReplays &&
                    t != DayType::PlayOffFirstLegs && t != DayType::PlayOffSecondLegs)
            << "day " << d;
    }
}

// The advance stops on the cup day even though the only managed club has a bye: pair 50 lies among
// the byes, 44 to 63.
TEST_F(GermanCup, AdvanceFromDayFiftyEightStopsAtTheFirstRoundAndAByeHasNoFixture) {
    test::open_season();
    const int bye_club = national_cup.ties[0][50].home;
    manager_count = 1;
    manager_slots[0].club = bye_club;
    for (auto& f : manager_slots[0].friendlies) f = NO_OPPONENT;
    calendar.day = 58;
    advance_calendar(true);
    EXPECT_EQ(calendar.day, POKAL_DAY_1);
    EXPECT_EQ(manager_slots[0].opponent, NO_OPPONENT);
    EXPECT_EQ(manager_slots[0].club_calendar[POKAL_DAY_1], NO_OPPONENT);
    // A club with a tie has it in its calendar.
    const FixturePair tie = national_cup.ties[0][3];
    std::array<int16_t, SEASON_DAYS> days{};
    build_club_calendar(tie.home, days);
    EXPECT_EQ(days[POKAL_DAY_1], tie.away);
}

// Divisions 2 to 5 count as level 2, and that level is compared with the division number on
// record. For a club in division 4 with 3 on record, 2 < 3 writes 4, although the number rises;
// with 2 on record, 2 < 2 fails and the record stays. A club in division 1 with 5 on record gets
// 1.
TEST_F(GermanCup, RecordDivisionsCountTheRegionalLeaguesAsOneLevel) {
    manager_count = 1;
    manager_slots[0].club = 0;
    european_qualifiers = first_season_entrants();
    calendar.season = 2;
    const int in_nord = test::first_club_of_division(4), in_sued = test::first_club_of_division(3);
    const int in_second = test::first_club_of_division(1);
    clubs[in_nord].best_division = 3;  // RL Süd on record: level 2 is lower
    clubs[in_nord].best_position = 4;
    clubs[in_sued].best_division = 2;  // RL Südwest on record: kept
    clubs[in_second].best_division = 5;
    start_new_season();
    EXPECT_EQ(clubs[in_nord].best_division, 4);
    EXPECT_EQ(clubs[in_nord].season_of_best, calendar.season);
    EXPECT_EQ(clubs[in_nord].best_position, 4) << "the record place is kept after the first season";
    EXPECT_EQ(clubs[in_sued].best_division, 2);
    EXPECT_EQ(clubs[in_second].best_division, 1);

    // During the season a regional league's place beats the record of another.
    clubs[in_sued].best_position = 10;
    calendar.league_days_played = 1;
    division_table[3][0] = static_cast<int8_t>(in_sued);
    for (int p = 1; p < 18; ++p) division_table[3][p] = static_cast<int8_t>(in_sued + p);
    calendar.day = 6;  // the daily set-up of a day without fixtures
    set_up_day_fixtures();
    // Place 0 beats the 10 on record, and the division is written along with the place: 3 replaces
    // 2 although both are the same level. At the start of the season the same club kept its 2.
    EXPECT_EQ(clubs[in_sued].best_position, 0);
    EXPECT_EQ(clubs[in_sued].best_division, 3);
}

TEST_F(GermanCup, DamagedCupTablesPlayOnInsideTheirTables) {
    test::open_season();
    manager_count = 1;
    manager_slots[0].club = 5;
    // A round index past the final draws nothing and lists nothing.
    national_cup.round_counter = 9;
    draw_cup_round(CUP_NATIONAL);
    EXPECT_EQ(list_day_cup_fixtures(DayType::NationalCup).count, 0);
    calendar.day = POKAL_DAY_1;
    set_up_day_fixtures();
    EXPECT_EQ(manager_slots[0].opponent, NO_OPPONENT);
    // Club bytes past the club table and counts past the 64 pairs of a round.
    national_cup.round_counter = 1;
    national_cup.ties_per_round[0] = 1000;
    national_cup.ties_per_round[1] = -7;
    for (auto& t : national_cup.ties[0]) t = FixturePair{240, 5};
    for (auto& r : national_cup.results[0]) r = score(2, 0);
    draw_cup_round(CUP_NATIONAL);
    // The 64 pairs of a round have at most 64 winners, which make 32 ties, however large the
    // stored count of 1000 is.
    EXPECT_LE(national_cup.ties_per_round[1], 32);
    for (int i = 0; i < national_cup.ties_per_round[1]; ++i) {
        // Club 240 won each of its ties 2-0, so it is the winner that would be carried forward; it
        // has to stay out of the new pairs.
        EXPECT_LT(national_cup.ties[1][i].home, ALL_CLUBS);
        EXPECT_LT(national_cup.ties[1][i].away, ALL_CLUBS);
    }
    // A tie against a club past the table is no fixture and no match.
    national_cup.round_counter = 0;
    set_up_day_fixtures();
    EXPECT_EQ(manager_slots[0].opponent, NO_OPPONENT);
    EXPECT_EQ(manager_slots[0].club_calendar[POKAL_DAY_1], NO_OPPONENT);
    EXPECT_EQ(list_day_cup_fixtures(DayType::NationalCup).count, 0);
    advance_competitions(static_cast<int>(DayType::NationalCup));
    // The round still moves on, so damaged pairs do not hold the cup in round 1.
    EXPECT_EQ(national_cup.round_counter, 1);
}

// The roster is counted from 0, so the eighth place is index 7. The other two slots checked come
// from the pool, at offsets from its first club: 2 for slot 0 and 7 for slot 11.
TEST_F(GermanCup, FirstSeasonChampionsCupGroupsPlaceTheChampionEighth) {
    calendar.season = 0;
    calendar.day = 5;
    european_qualifiers.champion = 3;
    draw_cup_round(CUP_EUROPEAN);
    EXPECT_EQ(champions_groups.roster[7], 3);
    EXPECT_EQ(champions_groups.roster[11], EDITION.pool_first_champions_cup + 7);
    EXPECT_EQ(champions_groups.roster[0], EDITION.pool_first_champions_cup + 2);
}

}  // namespace
}  // namespace vlm2
