// League fixtures: the double round robin of every division, the round
// order, the league-day schedule of each edition.
#include "records/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "common/fixed_text.h"
#include "records/club_records.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

TEST(Fixtures, EveryDivisionPlaysEachOrderedPairExactlyOnce) {
    test::build_test_world();
    set_up_league_fixtures();
    for (int d = 0; d < DIVISIONS; ++d) {
        const int n = EDITION.division_sizes[d];
        ASSERT_EQ(clubs_per_division[d], n);
        const int R = rounds_per_half[d];
        const int M = matches_per_round[d];
        ASSERT_EQ(R, n - 1);
        ASSERT_EQ(M, n / 2);
        std::set<std::pair<int, int>> seen;
        for (int r = 0; r < 2 * R; ++r) {
            std::set<int> in_round;
            for (int j = 0; j < M; ++j) {
                const FixturePair p = fixture_rounds[d][r].pairs[j];
                EXPECT_EQ(clubs[p.home].division, d);
                EXPECT_EQ(clubs[p.away].division, d);
                EXPECT_NE(p.home, p.away);
                EXPECT_TRUE(seen.insert({p.home, p.away}).second) << "division " << d << " round " << r;
                in_round.insert(p.home);
                in_round.insert(p.away);
            }
            EXPECT_EQ(static_cast<int>(in_round.size()), n) << "every club plays once in round " << r;
            for (int j = M; j < PAIRS_PER_ROUND; ++j) {
                EXPECT_EQ(fixture_rounds[d][r].pairs[j].home, 0);
                EXPECT_EQ(fixture_rounds[d][r].pairs[j].away, 0);
            }
            // Pairs are listed by the home club's name.
            for (int j = 0; j + 1 < M; ++j)
                EXPECT_LE(text_of(clubs[fixture_rounds[d][r].pairs[j].home].name),
                          text_of(clubs[fixture_rounds[d][r].pairs[j + 1].home].name));
        }
        EXPECT_EQ(static_cast<int>(seen.size()), n * (n - 1));
        // The second half mirrors the first, and the round order plays every
        // round once, alternating between the halves.
        for (int i = 0; i < R; ++i) {
            std::set<std::pair<int, int>> first, mirrored;
            for (int j = 0; j < M; ++j) {
                first.insert({fixture_rounds[d][i].pairs[j].away, fixture_rounds[d][i].pairs[j].home});
                mirrored.insert({fixture_rounds[d][R + i].pairs[j].home, fixture_rounds[d][R + i].pairs[j].away});
            }
            EXPECT_EQ(first, mirrored);
        }
        std::set<int> played;
        for (int p = 0; p < 2 * R; ++p) {
            played.insert(round_order[d][p]);
            EXPECT_EQ(round_order[d][p] >= R, p % 2 == 1) << "league match " << p;
        }
        EXPECT_EQ(static_cast<int>(played.size()), 2 * R);
        EXPECT_EQ(*played.rbegin(), 2 * R - 1);
    }
}

// The pairing for six clubs, before the listing by names (club names here
// are "Club 0".."Club 5", already in number order, so only rounds whose
// homes are out of order are re-listed).
TEST(Fixtures, SixClubRoundsMeetEveryoneOnce) {
    test::build_test_world();
    std::array<FixtureRound, FIXTURE_ROUNDS> rounds{};
    std::array<uint8_t, LARGEST_DIVISION> order{};
    for (int i = 0; i < 6; ++i) order[i] = static_cast<uint8_t>(i);
    std::array<uint8_t, ROUND_ORDER_BYTES> ro{};
    generate_league_fixtures(rounds, 5, 3, 6, order, ro);
    const std::vector<std::set<std::pair<int, int>>> expected = {{{0, 1}, {2, 3}, {4, 5}},
                                                                 {{0, 2}, {1, 4}, {3, 5}},
                                                                 {{0, 3}, {1, 5}, {2, 4}},
                                                                 {{0, 4}, {2, 5}, {1, 3}},
                                                                 {{0, 5}, {3, 4}, {1, 2}}};
    for (int r = 0; r < 5; ++r) {
        std::set<std::pair<int, int>> got;
        for (int j = 0; j < 3; ++j) got.insert({rounds[r].pairs[j].home, rounds[r].pairs[j].away});
        EXPECT_EQ(got, expected[r]) << "round " << r;
    }
    // Round 3 (1,5)(3,6)(2,4) is re-listed by home name: homes 0, 1, 2.
    EXPECT_EQ(rounds[3].pairs[1].home, 1);
    EXPECT_EQ(rounds[3].pairs[1].away, 3);
    const std::vector<int> expected_order = {0, 7, 4, 6, 3, 5, 2, 9, 1, 8};
    for (int p = 0; p < 10; ++p) EXPECT_EQ(ro[p], expected_order[p]) << p;
}

// Each round is listed by its home clubs' names as exchanging neighbouring
// pairs by name lists it: clubs of one name keep their order, and a pair with
// nobody at home stays where it is and is never passed. The rounds before
// the listing are those made with one name for every club.
TEST(Fixtures, RoundsAreListedByHomeNamesAsNeighbourExchangesList) {
    test::build_test_world();
    std::mt19937 rng(5);
    const std::string_view pool[] = {"Ash", "Ashby", "Bay", "", "Cole", "ash"};
    for (int trial = 0; trial < 60; ++trial) {
        const int M = PAIRS_PER_ROUND - trial % 3;
        const int R = 2 * M - 1;
        std::array<uint8_t, LARGEST_DIVISION> order{};
        order.fill(NO_CLUB);
        std::vector<uint8_t> listed(LEAGUE_CLUBS);
        for (int c = 0; c < LEAGUE_CLUBS; ++c) listed[static_cast<std::size_t>(c)] = static_cast<uint8_t>(c);
        std::shuffle(listed.begin(), listed.end(), rng);
        std::copy_n(listed.begin(), 2 * M, order.begin());
        if (trial % 2 == 1) order[rng() % static_cast<unsigned>(2 * M)] = NO_CLUB;  // nobody there

        std::array<FixtureRound, FIXTURE_ROUNDS> plain{}, named{};
        std::array<uint8_t, ROUND_ORDER_BYTES> ro{};
        for (int n = 0; n < 2 * M; ++n)
            if (order[n] != NO_CLUB) set_text(clubs[order[n]].name, "Same");
        generate_league_fixtures(plain, R, M, 2 * M, order, ro);
        for (int n = 0; n < 2 * M; ++n)
            if (order[n] != NO_CLUB) set_text(clubs[order[n]].name, pool[rng() % std::size(pool)]);
        generate_league_fixtures(named, R, M, 2 * M, order, ro);

        for (int r = 0; r < 2 * R; ++r) {
            FixturePair* pairs = plain[r].pairs;
            const auto home_name = [&](int j) { return text_of(clubs[pairs[j].home].name); };
            for (int pass = 0; pass < M - 1; ++pass)
                for (int j = 0; j + 1 < M; ++j)
                    if (pairs[j].home != NO_CLUB && pairs[j + 1].home != NO_CLUB && home_name(j) > home_name(j + 1))
                        std::swap(pairs[j], pairs[j + 1]);
            for (int j = 0; j < M; ++j) {
                ASSERT_EQ(named[r].pairs[j].home, pairs[j].home)
                    << "trial " << trial << " round " << r << " pair " << j;
                ASSERT_EQ(named[r].pairs[j].away, pairs[j].away)
                    << "trial " << trial << " round " << r << " pair " << j;
            }
        }
    }
}

TEST(Fixtures, ScheduleGivesEachDivisionItsMatchesInOrder) {
    for (int d = 0; d < DIVISIONS; ++d) {
        const int matches = 2 * (EDITION.division_sizes[d] - 1);
        int next = 0;
        for (int k = 0; k < LEAGUE_MATCH_DAYS; ++k) {
            const uint8_t p = LEAGUE_DAY_SCHEDULE[d][k];
            if (p == REST_DAY) continue;
            EXPECT_EQ(p, next) << "division " << d << " day " << k;
            ++next;
        }
        EXPECT_EQ(next, matches) << "division " << d;
    }
}

TEST(Fixtures, RestDaysOfEachEdition) {
    std::vector<std::pair<int, std::vector<int>>> rests;  // division, its rest days (0-based)
    switch (EDITION.id) {
        case EditionId::English:
            rests = {{0, {4, 11, 18, 21, 25, 41, 43, 45}}, {1, {}}, {2, {}}, {3, {}}, {4, {4, 41, 43, 45}}};
            break;
        case EditionId::French:  // counted from 1 in the French calendar: 5, 12, 26, 41 ...
            rests = {
                {0, {4, 11, 25, 40}}, {1, {}}, {2, {1, 4, 7, 14, 22, 31, 36, 40}}, {3, {1, 4, 7, 14, 22, 31, 36, 40}}};
            break;
        case EditionId::German:
            for (int d = 0; d < DIVISIONS; ++d) rests.push_back({d, {}});
            break;
    }
    for (const auto& [d, days] : rests) {
        std::vector<int> got;
        for (int k = 0; k < LEAGUE_MATCH_DAYS; ++k)
            if (LEAGUE_DAY_SCHEDULE[d][k] == REST_DAY) got.push_back(k);
        EXPECT_EQ(got, days) << "division " << d;
    }
}

TEST(Fixtures, LeagueDayLooksUpTheScheduledRound) {
    test::build_test_world();
    set_up_league_fixtures();
    for (int d = 0; d < DIVISIONS; ++d) {
        for (int k = 0; k < LEAGUE_MATCH_DAYS; ++k) {
            const uint8_t p = LEAGUE_DAY_SCHEDULE[d][k];
            const FixtureRound* r = league_round_of_day(d, k);
            if (p == REST_DAY) {
                EXPECT_EQ(r, nullptr);
            } else {
                ASSERT_NE(r, nullptr);
                EXPECT_EQ(r, &fixture_rounds[d][round_order[d][p]]);
            }
        }
    }
    EXPECT_EQ(league_round_of_day(0, -1), nullptr);
    EXPECT_EQ(league_round_of_day(0, LEAGUE_MATCH_DAYS), nullptr);
    EXPECT_EQ(league_round_of_day(DIVISIONS, 0), nullptr);
    if (EDITION.id == EditionId::English) {
        // The Premiership's first league match is round 0, its second round 21
        // (round 2 mirrored); it rests on league day 4.
        EXPECT_EQ(league_round_of_day(0, 0), &fixture_rounds[0][0]);
        EXPECT_EQ(league_round_of_day(0, 1), &fixture_rounds[0][21]);
        EXPECT_EQ(league_round_of_day(0, 4), nullptr);
    }
}

}  // namespace
}  // namespace vlm2
