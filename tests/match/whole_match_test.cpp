// A whole match played headless: both periods end, the score and the
// statistics hang together, and the same seed plays the same match.
#include <gtest/gtest.h>

#include "match_fixture.h"

namespace vlm2 {
namespace {

struct Outcome {
    std::array<int32_t, 2> goals, half_time, possession, corners;
    int32_t fouls, minute;
    bool operator==(const Outcome&) const = default;
};

Outcome play_seeded(int32_t seed) {
    test::build_test_world();
    RNG_STATE = seed;
    start_match(MatchSetup{2, 3, PITCH_MUDDY, 4});
    EXPECT_TRUE(play_match_periods(40000));
    const MatchState& m = match_state;
    return Outcome{m.goals, m.half_time_goals, m.possession, m.corners, m.fouls, m.minute};
}

TEST(WholeMatch, BothPeriodsEndAndTheSameSeedPlaysTheSameMatch) {
    const int32_t saved = RNG_STATE;
    const Outcome first = play_seeded(777);
    const MatchState& m = match_state;
    EXPECT_GE(m.minute, 90);
    EXPECT_LE(m.minute, 90 + m.added_minutes);
    for (int side = 0; side < 2; ++side) {
        EXPECT_LE(m.half_time_goals[side], m.goals[side]);
        EXPECT_EQ(m.goal_count[side] + 0, std::min(m.goal_count[side], GOAL_LIST_SIZE));
        EXPECT_GE(m.goals[side], m.goal_count[side]);  // own goals are not listed
    }
    EXPECT_GT(m.possession[0] + m.possession[1], 0);
    EXPECT_EQ(play_seeded(777), first);
    RNG_STATE = saved;
}

}  // namespace
}  // namespace vlm2
