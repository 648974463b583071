// The French and German season close on crafted final tables: the moves
// between divisions where parallel leagues share the third level, the
// European places, reputation by the position in the new division's table,
// the Manager of the Year roll, a relegated manager's news, and the pointer
// kept alive while the close works.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "common/pointer_upkeep.h"
#include "season/calendar.h"
#include "season/club_records.h"
#include "season/cups.h"
#include "season/fixtures.h"
#include "season/league_tables.h"
#include "season/manager_slot.h"
#include "season/new_game.h"
#include "season/random.h"
#include "season/season_end.h"
#include "setup/history_files.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// Runs the season close on a prepared world and checks where clubs, European places, reputations,
// awards and manager news end up. The base fixture builds that world, and the French and German
// fixtures add a skip so that a rule set is tested only in its own edition. A test usually notes
// club ids from the final tables, plants the values it needs, calls end_season and then reads the
// shared global records. Ids of clubs that move are taken before the close, because the checks
// follow the club and not its place. The last test swaps in a counting pointer upkeep to see how
// the work is interleaved with it.
class EditionClose : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from this function only, so a derived SetUp carries on after calling
        // this one and has to ask IsSkipped itself.
        if (EDITION.id == EditionId::English) GTEST_SKIP() << "French and German rules";
        test::build_test_world();
        // Set after the world is built, so that random draws from here on start from the same
        // state in each test.
        RNG_STATE = 2024;
        fill_season_money_tables();
        fill_division_tables();
        // bottom() counts back from these sizes, so they must be set before a test asks for a club
        // near the foot of a table.
        for (int d = 0; d < DIVISIONS; ++d) clubs_per_division[d] = EDITION.division_sizes[d];
        // Starts with all places empty, so a club found here after the close was put there by the
        // close.
        european_qualifiers =
            EuropeanQualifiers{NO_CLUB, {NO_CLUB, NO_CLUB}, {NO_CLUB, NO_CLUB, NO_CLUB, NO_CLUB, NO_CLUB}};
        // No cup has a winner by default; a test plants just the winners its case is about, and -1
        // stands for none.
        competition_winners = CompetitionWinners{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, {}};
        competition_winners.play_off_winners.fill(255);
        manager_count = 0;
        calendar.season = 0;
        for (int c = 0; c < LEAGUE_CLUBS; ++c) {
            const int d = clubs[c].division;
            // Integer division rounds an odd sum down: bounds of 13 and 16 would give 14. Tests
            // about reputation overwrite this for the clubs they follow.
            clubs[c].reputation = static_cast<uint8_t>((EDITION.reputation_low[d] + EDITION.reputation_high[d]) / 2);
        }
    }
    // The club at a 0-based place of a division's final table.
    static int at(int division, int place) {
        // Gives -1 instead of reading outside the table, which matters where a test names
        // divisions 4 and 5 and the edition has only four. The place is checked against the
        // largest division, not against this division's own size.
        if (division < 0 || division >= DIVISIONS || place < 0 || place >= LARGEST_DIVISION) return -1;
        return division_table[division][place];
    }
    // The club at 1-based place `from_bottom` counted from the bottom.
    static int bottom(int division, int from_bottom) {
        // With 20 clubs, from_bottom 1 gives index 19, the last club, and 2 gives index 18. A
        // division number too high is caught before the size is read, and the place -1 then makes
        // at() return -1.
        return at(division, division < DIVISIONS ? clubs_per_division[division] - from_bottom : -1);
    }
    // 20, 22, 18, 18 in France, 18 in every German division.
    static void expect_edition_sizes() {
        // Counts by each club's own division field, not by the tables, so a club sent to the wrong
        // division shows up as one too many there and one too few elsewhere.
        std::array<int, DIVISIONS> count{};
        for (int c = 0; c < LEAGUE_CLUBS; ++c) ++count[clubs[c].division];
        for (int d = 0; d < DIVISIONS; ++d) EXPECT_EQ(count[d], EDITION.division_sizes[d]) << "division " << d;
    }
};

class FrenchClose : public EditionClose {
protected:
    void SetUp() override {
        EditionClose::SetUp();
        // Control comes back here even when the base has skipped, hence the IsSkipped test before
        // a second skip is raised.
        if (!IsSkipped() && EDITION.id != EditionId::French) GTEST_SKIP() << "French rules";
    }
};

class GermanClose : public EditionClose {
protected:
    void SetUp() override {
        EditionClose::SetUp();
        if (!IsSkipped() && EDITION.id != EditionId::German) GTEST_SKIP() << "German rules";
    }
};

TEST_F(FrenchClose, DivisionsKeepTheirSizesAndDivisionTwosLastFourAlternate) {
    // Index 0 is the last club, 22nd, and index 3 the 19th; even indexes are expected in Groupe B
    // and odd ones in Groupe A. Groupe B thus takes in two clubs and sends up its first two, which
    // keeps its size.
    const std::array<int, 4> d2_bottom = {bottom(1, 1), bottom(1, 2), bottom(1, 3), bottom(1, 4)};
    const int a_winner = at(2, 0), b_winner = at(3, 0), b_second = at(3, 1), b_third = at(3, 2);
    const int d1_last = bottom(0, 1), d2_first = at(1, 0), d2_fourth = at(1, 3);
    end_season();
    expect_edition_sizes();
    EXPECT_EQ(clubs[d2_bottom[0]].division, 3) << "22nd to Groupe B";
    EXPECT_EQ(clubs[d2_bottom[1]].division, 2) << "21st to Groupe A";
    EXPECT_EQ(clubs[d2_bottom[2]].division, 3) << "20th to Groupe B";
    EXPECT_EQ(clubs[d2_bottom[3]].division, 2) << "19th to Groupe A";
    EXPECT_EQ(clubs[a_winner].division, 1);
    EXPECT_EQ(clubs[b_winner].division, 1) << "Groupe B rises one level, two division numbers";
    EXPECT_EQ(clubs[b_second].division, 1);
    EXPECT_EQ(clubs[b_third].division, 3);
    EXPECT_EQ(clubs[d1_last].division, 1);
    EXPECT_EQ(clubs[d2_first].division, 0);
    EXPECT_EQ(clubs[d2_fourth].division, 1);
}

TEST_F(FrenchClose, ReputationByThePlaceInTheNewDivisionsTable) {
    const int b_winner = at(3, 0), b_second = at(3, 1);
    clubs[b_winner].reputation = 11;  // + 5 + 1 = 17, capped at Division 2's 15
    clubs[b_second].reputation = 8;   // + 5 + 1 = 14
    // Places are 0-based, so index 14 is the 15th. In a division of 20 the last five are the 16th
    // to the 20th, which puts these two clubs on either side of the limit.
    const int fifteenth = at(0, 14), sixteenth = at(0, 15);
    // Both start level, so the difference after the close comes from their places alone: 16 stays
    // for the 15th and becomes 15 for the 16th.
    clubs[fifteenth].reputation = clubs[sixteenth].reputation = 16;
    const int relegated = bottom(0, 1);
    clubs[relegated].reputation = 13;  // - 5 + 1 = 9
    end_season();
    EXPECT_EQ(clubs[b_winner].reputation, 15);
    EXPECT_EQ(clubs[b_second].reputation, 14);
    EXPECT_EQ(clubs[fifteenth].reputation, 16) << "15th of 20 is not among the last five";
    EXPECT_EQ(clubs[sixteenth].reputation, 15);
    EXPECT_EQ(clubs[relegated].reputation, 9);
}

TEST_F(FrenchClose, EuropeanPlacesFromTheCupsAndTheTable) {
    const int champion = at(0, 0);
    // The champion wins both domestic cups here. Its cup place passes to the losing finalist, a
    // second-division club, and the league cup adds no place, so the UEFA places go to the
    // league's second, third and fourth.
    competition_winners.national_cup_winner = champion;
    competition_winners.national_cup_runner_up = at(1, 5);
    competition_winners.league_cup_winner = champion;         // already placed
    competition_winners.uefa_cup_winner = LEAGUE_CLUBS + 40;  // a pool club takes no French place
    end_season();
    const EuropeanQualifiers& q = european_qualifiers;
    EXPECT_EQ(q.champion, champion);
    EXPECT_EQ(q.cup_winners[0], at(1, 5)) << "the runner-up of a champion's cup";
    EXPECT_EQ(q.cup_winners[1], NO_CLUB);
    EXPECT_EQ(q.uefa_places[0], at(0, 1)) << "three league places";
    EXPECT_EQ(q.uefa_places[1], at(0, 2));
    EXPECT_EQ(q.uefa_places[2], at(0, 3));
    EXPECT_EQ(q.uefa_places[3], NO_CLUB);
}

TEST_F(FrenchClose, CoupeDeLigueWinnerWithoutAPlaceTakesOneAndTheLeagueTwo) {
    // The fifth of Groupe A has no other claim to Europe. It takes the first UEFA place and the
    // league's share drops from three to two, so the total stays at three.
    competition_winners.league_cup_winner = at(2, 4);
    end_season();
    const EuropeanQualifiers& q = european_qualifiers;
    EXPECT_EQ(q.uefa_places[0], at(2, 4));
    EXPECT_EQ(q.uefa_places[1], at(0, 1));
    EXPECT_EQ(q.uefa_places[2], at(0, 2));
    EXPECT_EQ(q.uefa_places[3], NO_CLUB);
}

TEST_F(FrenchClose, RelegatedManagerFindsTheCloseAndARelegationStory) {
    // The 19th of 20, a relegated place. The manager's slot and the club's managed mark are both
    // set, so that the two records agree.
    const int club = bottom(0, 2);
    manager_count = 1;
    manager_slots[0].club = club;
    clubs[club].managed = 1;
    end_season();
    // An assertion that stops the test, because the lines below read both entries. The close story
    // comes first, then one of three relegation stories, 557 to 559.
    ASSERT_EQ(manager_slots[0].news_count, 2);
    EXPECT_EQ(manager_slots[0].news[0].story1, 790);
    EXPECT_GE(manager_slots[0].news[1].story1, 557);
    EXPECT_LE(manager_slots[0].news[1].story1, 559);
}

TEST_F(FrenchClose, PromotionFromGroupeBIsOneLevelForTheManagersStory) {
    const int club = at(3, 0);
    manager_count = 1;
    manager_slots[0].club = club;
    calendar.season = 3;
    // The report is called directly, without a season close, so the history and the club's present
    // division are set by hand. From 3 to 1 and, further down, from 2 to 0 both differ by two
    // division numbers, so plain subtraction could not tell the one-level rise from the two-level
    // one.
    managed_team_histories[0].division[1] = 3;
    managed_team_histories[0].division[2] = 2;
    clubs[club].division = 1;
    report_manager_season_outcome(club);
    ASSERT_EQ(manager_slots[0].news_count, 1);
    EXPECT_EQ(manager_slots[0].news[0].story2, 565) << "not two divisions higher";
    managed_team_histories[0].division[1] = 2;
    clubs[club].division = 0;
    report_manager_season_outcome(club);
    // The second report is appended after the first, since the news count is not reset between the
    // calls, so it is read at index 1.
    EXPECT_EQ(manager_slots[0].news[1].story2, 562) << "Groupe A to Division 1 is two levels";
}

TEST_F(GermanClose, DivisionsKeepEighteenAndTheSecondsLastFourSpreadOverTheRegions) {
    const std::array<int, 4> d2_bottom = {bottom(1, 1), bottom(1, 2), bottom(1, 3), bottom(1, 4)};
    std::array<int, 4> regional_champions{};
    for (int d = 2; d < 6; ++d) regional_champions[d - 2] = at(d, 0);
    if (DIVISIONS < 6) return;
    // These mark the limits of the moves: the 16th of the top division goes down, the third of the
    // second division goes up and the fourth stays.
    const int d1_third_last = bottom(0, 3), d2_third = at(1, 2), d2_fourth = at(1, 3);
    end_season();
    expect_edition_sizes();
    // The 18th goes to division 2, the 17th to 3, the 16th to 4 and the 15th to 5. Each region
    // gains one club and gives up its champion, so it stays at eighteen.
    for (int j = 0; j < 4; ++j) EXPECT_EQ(clubs[d2_bottom[j]].division, j + 2) << "place " << 18 - j;
    for (int c : regional_champions) EXPECT_EQ(clubs[c].division, 1);
    EXPECT_EQ(clubs[at(2, 1)].division, 2);
    EXPECT_EQ(clubs[d1_third_last].division, 1);
    EXPECT_EQ(clubs[d2_third].division, 0);
    EXPECT_EQ(clubs[d2_fourth].division, 1);
}

TEST_F(GermanClose, CupWinnersCupAndUefaCases) {
    // The first four clubs are planted as cup results before the close; the two arrays are the
    // places expected after it, in order, with NO_CLUB where a place stays empty.
    struct Case {
        const char* name;
        int holder, pokal_winner, pokal_runner_up, uefa_holder;
        std::array<int, 2> cup_winners;
        std::array<int, 4> uefa;
    };
    // Places by (division, position); -1 none; 200 a pool club.
    const auto c = [](int d, int p) { return at(d, p); };
    const int pool = LEAGUE_CLUBS + 20;
    // In "winner is the holder" one club fills both roles, so the beaten finalist, third in the
    // league, gets the second cup place. The league places then pass over it and go to the second,
    // fourth and fifth. An unplaced UEFA holder comes on top of the three league places, while a
    // placed one or a pool club adds none.
    const Case cases[] = {
        {"champion won the cup", -1, c(0, 0), c(0, 6), -1, {c(0, 6), NO_CLUB}, {c(0, 1), c(0, 2), c(0, 3), NO_CLUB}},
        {"runner-up is the placed holder",
         c(0, 6),
         c(0, 0),
         c(0, 6),
         -1,
         {c(0, 6), NO_CLUB},
         {c(0, 1), c(0, 2), c(0, 3), NO_CLUB}},
        {"pool holder", pool, c(1, 4), c(0, 5), -1, {c(1, 4), NO_CLUB}, {c(0, 1), c(0, 2), c(0, 3), NO_CLUB}},
        {"champion holds it", c(0, 0), c(1, 4), c(0, 5), -1, {c(1, 4), NO_CLUB}, {c(0, 1), c(0, 2), c(0, 3), NO_CLUB}},
        {"winner is the holder",
         c(1, 4),
         c(1, 4),
         c(0, 2),
         -1,
         {c(1, 4), c(0, 2)},
         {c(0, 1), c(0, 3), c(0, 4), NO_CLUB}},
        {"placed UEFA holder", -1, c(0, 1), c(0, 9), c(0, 1), {c(0, 1), NO_CLUB}, {c(0, 2), c(0, 3), c(0, 4), NO_CLUB}},
        {"pool UEFA holder", -1, c(0, 5), c(0, 9), pool, {c(0, 5), NO_CLUB}, {c(0, 1), c(0, 2), c(0, 3), NO_CLUB}},
        {"unplaced UEFA holder",
         -1,
         c(0, 5),
         c(0, 9),
         c(3, 3),
         {c(0, 5), NO_CLUB},
         {c(3, 3), c(0, 1), c(0, 2), c(0, 3)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Rebuilds the world for each case, as the close before it has changed clubs and places.
        // The expected ids were read from the first world, so they rely on the rebuild giving the
        // same tables.
        SetUp();
        competition_winners.cup_winners_cup_winner = k.holder;
        competition_winners.national_cup_winner = k.pokal_winner;
        competition_winners.national_cup_runner_up = k.pokal_runner_up;
        competition_winners.uefa_cup_winner = k.uefa_holder;
        end_season();
        const EuropeanQualifiers& q = european_qualifiers;
        EXPECT_EQ(q.champion, c(0, 0));
        EXPECT_EQ(q.cup_winners[0], k.cup_winners[0]);
        EXPECT_EQ(q.cup_winners[1], k.cup_winners[1]);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(q.uefa_places[i], k.uefa[i]) << "UEFA place " << i;
        EXPECT_EQ(q.uefa_places[4], NO_CLUB);
    }
}

TEST_F(GermanClose, FifteenthLosesOneAndIsClampedAndAMovedClubCountsAsFirst) {
    const int fifteenth = at(0, 14), fourteenth = at(0, 13), thirteenth = at(0, 12);
    clubs[fifteenth].reputation = 13;  // 12, clamped to 13
    // One above the floor of 13, so that the loss of a point can be seen and is not hidden by the
    // clamp.
    clubs[fourteenth].reputation = 14;
    clubs[thirteenth].reputation = 14;
    const int relegated = bottom(1, 1);
    clubs[relegated].reputation = 9;  // - 5, + 1 as placed first
    end_season();
    EXPECT_EQ(clubs[fifteenth].reputation, 13);
    EXPECT_EQ(clubs[fourteenth].reputation, 13) << "14th to 18th are the last five";
    EXPECT_EQ(clubs[thirteenth].reputation, 14);
    EXPECT_EQ(clubs[relegated].division, 2);
    EXPECT_EQ(clubs[relegated].reputation, 5);
}

TEST_F(GermanClose, EqualManagerOfTheYearScoresGoToTheLowerIndex) {
    // The top division's table in reverse club order: the first place is
    // the highest index, and a lower index level with it by an award.
    auto& table = division_table[0];
    std::reverse(table.begin(), table.begin() + 18);
    // Read after the reversal, through a reference to the live table. Index 10 is the 11th place,
    // ten points below the leader's 30, which one award makes up.
    const int leader = table[0], level = table[10];
    // The tie goes to the lower index, so the test proves something only if the levelled club has
    // the lower one.
    ASSERT_LT(level, leader);
    clubs[level].awards_count = 1;  // 30 - 10 + 10 = 30, as the leader's 30
    end_season();
    EXPECT_EQ(managers_of_season[0][0].club, level);
    for (int d = 1; d < DIVISIONS; ++d) EXPECT_EQ(managers_of_season[d][0].club, at(d, 0)) << d;
}

TEST_F(GermanClose, RelegatedManagerFindsExactlyTheCloseAndARelegationStory) {
    // The 17th of the second division, which the spread over the regions sends to division 3.
    const int club = bottom(1, 2);
    manager_count = 1;
    manager_slots[0].club = club;
    clubs[club].managed = 1;
    end_season();
    EXPECT_EQ(clubs[club].division, 3);
    ASSERT_EQ(manager_slots[0].news_count, 2);
    EXPECT_EQ(manager_slots[0].news[0].story1, 792);
    EXPECT_GE(manager_slots[0].news[1].story1, 557);
    EXPECT_LE(manager_slots[0].news[1].story1, 559);
}

// Counts the upkeep rounds, and how many league clubs were still waiting
// for their season's score when each came, so that rounds made only before
// or after the work do not pass.
class CountingUpkeep final : public PointerUpkeep {
public:
    // Each round records how many clubs still carry the marker score, so waiting_at[k] shows how
    // far the scoring had come at round k.
    void keep_alive() override {
        ++rounds;
        int waiting = 0;
        for (int c = 0; c < LEAGUE_CLUBS; ++c) waiting += clubs[c].result_score == UNSCORED;
        waiting_at.push_back(waiting);
    }
    void show_arrow() override {}
    static constexpr int16_t UNSCORED = -1234;
    int rounds = 0;
    std::vector<int> waiting_at;
};

TEST_F(EditionClose, KeepsThePointerAliveForEveryClubAndTheGermanRollAndDivisions) {
    CountingUpkeep upkeep;
    // Declared after upkeep, so it is destroyed first and the counter outlives the seam that
    // refers to it.
    ScopedSeam<PointerUpkeep> seam(pointer_upkeep_seam, upkeep);
    // Scores that no club's season can make: the pass overwrites them one by one.
    for (int c = 0; c < LEAGUE_CLUBS; ++c) clubs[c].result_score = CountingUpkeep::UNSCORED;
    // Marks the newest row of each division's roll; finding 77 in row 1 afterwards shows that the
    // close shifted the old row down before writing the new one.
    for (auto& roll : managers_of_season) roll[0].club = 77;
    end_season();
    // One round before each club's score: the k-th (from 0) comes with k clubs scored.
    ASSERT_GE(upkeep.rounds, LEAGUE_CLUBS);
    // The first round must see every club waiting and each later one a club fewer. Two rounds
    // without a score between them, or two scores without a round, break the sequence.
    for (int k = 0; k < LEAGUE_CLUBS; ++k) EXPECT_EQ(upkeep.waiting_at[k], LEAGUE_CLUBS - k) << k;
    // These are lower bounds on the total, so further rounds elsewhere in the close do not fail
    // the test.
    if (EDITION.id == EditionId::German) {
        // Then one per step of the Manager of the Year roll and one per division moved.
        EXPECT_GE(upkeep.rounds, LEAGUE_CLUBS + MANAGER_OF_SEASON_ROWS - 1 + DIVISIONS);
    } else {
        // Then one per club moved and one per club's reputation.
        EXPECT_GE(upkeep.rounds, 2 * LEAGUE_CLUBS);
    }
    // The roll moved down by one row in every division.
    for (int d = 0; d < DIVISIONS; ++d) EXPECT_EQ(managers_of_season[d][1].club, 77) << d;
}

}  // namespace
}  // namespace vlm2
