// The English 24-club division's round order, the listed sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// Builds the double round robin of clubs 0 to 23 and compares the playing order of its 46 rounds
// with a fixed list.
static_assert(LARGEST_DIVISION >= 24, "a 24-club division: built into the English edition only");

TEST(Fixtures, TwentyFourClubRoundOrderIsTheListedSequence) {
    test::build_test_world();
    std::array<FixtureRound, FIXTURE_ROUNDS> rounds{};
    std::array<uint8_t, LARGEST_DIVISION> order{};
    for (int i = 0; i < 24; ++i) order[i] = static_cast<uint8_t>(i);
    std::array<uint8_t, ROUND_ORDER_BYTES> ro{};
    generate_league_fixtures(rounds, 23, 12, 24, order, ro);
    // Rounds 0 to 22 are the first half, 23 to 45 their mirrors, and the halves alternate. Each
    // half steps by four through its own rounds: 0, 4, 8 beside 25, 29, 33, the mirrors of 2, 6,
    // 10.
    const std::vector<int> listed = {0,  25, 4,  29, 8,  33, 12, 37, 16, 41, 20, 45, 1,  26, 5,  30,
                                     9,  34, 13, 38, 17, 42, 21, 23, 2,  27, 6,  31, 10, 35, 14, 39,
                                     18, 43, 22, 24, 3,  28, 7,  32, 11, 36, 15, 40, 19, 44};
    for (int p = 0; p < 46; ++p) EXPECT_EQ(ro[p], listed[p]) << p;
}

}  // namespace
}  // namespace vlm2
