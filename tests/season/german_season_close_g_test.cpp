// The German season close on crafted final tables: the moves between
// divisions where the regional leagues share the third level, the European
// places, reputation, the Manager of the Year roll and a relegated
// manager's news.
#include <gtest/gtest.h>

#include <array>

#include "edition_close_fixture.h"

namespace vlm2 {
namespace {

static_assert(EDITION.id == EditionId::German, "German rules: built into the German edition only");

using GermanClose = test::EditionClose;

// The moves balance. Each region sends its champion up and takes one of the second division's last
// four, so it stays at 18. The second division sends three up and four down and gets three and
// four back: 18 - 7 + 7 = 18.
TEST_F(GermanClose, DivisionsKeepEighteenAndTheSecondsLastFourSpreadOverTheRegions) {
    // bottom counts from 1 at the last place, while at counts from 0 at the first. So d2_bottom[0]
    // is the 18th, bound for division 2, and d2_bottom[3] is the 15th, bound for division 5.
    const std::array<int, 4> d2_bottom = {bottom(1, 1), bottom(1, 2), bottom(1, 3), bottom(1, 4)};
    std::array<int, 4> regional_champions{};
    for (int d = 2; d < 6; ++d) regional_champions[d - 2] = at(d, 0);
    if (DIVISIONS < 6) return;
    const int d1_third_last = bottom(0, 3), d2_third = at(1, 2), d2_fourth = at(1, 3);
    end_season();
    expect_edition_sizes();
    for (int j = 0; j < 4; ++j) EXPECT_EQ(clubs[d2_bottom[j]].division, j + 2) << "place " << 18 - j;
    for (int c : regional_champions) EXPECT_EQ(clubs[c].division, 1);
    EXPECT_EQ(clubs[at(2, 1)].division, 2);
    EXPECT_EQ(clubs[d1_third_last].division, 1);
    EXPECT_EQ(clubs[d2_third].division, 0);
    EXPECT_EQ(clubs[d2_fourth].division, 1);
}

TEST_F(GermanClose, CupWinnersCupAndUefaCases) {
    struct Case {
        const char* name;
        int holder, pokal_winner, pokal_runner_up, uefa_holder;
        std::array<int, 2> cup_winners;
        std::array<int, 4> uefa;
    };
    // Places by (division, position); -1 none; 200 a pool club.
    const auto c = [](int d, int p) { return at(d, p); };
    // An index past the league clubs, so this holder stands in no final table and adds no place of
    // its own.
    const int pool = LEAGUE_CLUBS + 20;
    // The cup winner takes the first Cup Winners' Cup slot, or the runner-up does if the winner is
    // champion. When the winner is also the holder, the runner-up c(0, 2) gets the second slot and
    // the UEFA places pass over it: 1, 3, 4. A UEFA holder from a lower division goes in front of
    // the usual three.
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
        // end_season moves clubs and writes the qualifiers, so each case needs fresh tables. The
        // indices in the cases were read once before the loop and still fit, because SetUp builds
        // the same tables again.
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
    clubs[fourteenth].reputation = 14;
    clubs[thirteenth].reputation = 14;
    const int relegated = bottom(1, 1);
    clubs[relegated].reputation = 9;  // - 5, + 1 as placed first
    end_season();
    EXPECT_EQ(clubs[fifteenth].reputation, 13);
    EXPECT_EQ(clubs[fourteenth].reputation, 13) << "14th to 18th are the last five";
    EXPECT_EQ(clubs[thirteenth].reputation, 14);
    EXPECT_EQ(clubs[relegated].division, 2);
    // 9 - 5 + 1 = 5: the floor of 13 that stops the 15th club does not hold up a club relegated to
    // division 2.
    EXPECT_EQ(clubs[relegated].reputation, 5);
}

TEST_F(GermanClose, EqualManagerOfTheYearScoresGoToTheLowerIndex) {
    // The top division's table in reverse club order: the first place is
    // the highest index, and a lower index level with it by an award.
    auto& table = division_table[0];
    std::reverse(table.begin(), table.begin() + 18);
    // The tie rule shows only when the scores are exactly equal: the leader has 30 - 0, and the
    // club at table index 10 has 30 - 10 plus 10 for its award.
    const int leader = table[0], level = table[10];
    ASSERT_LT(level, leader);
    clubs[level].awards_count = 1;  // 30 - 10 + 10 = 30, as the leader's 30
    end_season();
    EXPECT_EQ(managers_of_season[0][0].club, level);
    for (int d = 1; d < DIVISIONS; ++d) EXPECT_EQ(managers_of_season[d][0].club, at(d, 0)) << d;
}

TEST_F(GermanClose, RelegatedManagerFindsExactlyTheCloseAndARelegationStory) {
    const int club = bottom(1, 2);
    manager_count = 1;
    manager_slots[0].club = club;
    clubs[club].managed = 1;
    end_season();
    EXPECT_EQ(clubs[club].division, 3);
    // The count is asserted before news[1] is read. The close comes first, as story 792, and the
    // relegation story may be any number from 557 to 559.
    ASSERT_EQ(manager_slots[0].news_count, 2);
    EXPECT_EQ(manager_slots[0].news[0].story1, 792);
    EXPECT_GE(manager_slots[0].news[1].story1, 557);
    EXPECT_LE(manager_slots[0].news[1].story1, 559);
}

}  // namespace
}  // namespace vlm2
