// Match state: pitch geometry at its edges and the reset for a new match.
#include "match/engine/match_state.h"

#include <gtest/gtest.h>

namespace vlm2 {
namespace {

// Checks the pitch helpers on both sides of their limits and what reset_match_state() clears or
// keeps. The limits are inclusive, and a point off the pitch has area -1. The reset test first
// spoils several of the shared match globals and then resets them.
TEST(MatchPitch, GoalMouthEdges) {
    for (int y : {170, 200, 231}) EXPECT_TRUE(is_goal_mouth(y)) << y;
    for (int y : {169, 232}) EXPECT_FALSE(is_goal_mouth(y)) << y;
    EXPECT_TRUE(in_penalty_area(116, 85));
    EXPECT_FALSE(in_penalty_area(117, 200));
    EXPECT_TRUE(in_penalty_area(522, 314));
    EXPECT_FALSE(in_penalty_area(521, 200));
    EXPECT_FALSE(in_penalty_area(50, 84));
}

TEST(MatchPitch, AreasTakeTheLowerNumberOnAnEdge) {
    struct Case {
        int x, y, area;
    };
    // Four columns of 160 and three rows of about 133, numbered along x first: 480, 267 is column
    // 2, row 1, so 1 * 4 + 2 = 6.
    const Case cases[] = {
        {0, 0, 0},      {160, 10, 0},   {161, 10, 1},  {159, 133, 0}, {159, 134, 4},  {480, 267, 6},
        {481, 268, 11}, {640, 400, 11}, {320, 200, 5}, {-1, 200, -1}, {641, 200, -1}, {300, 401, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(pitch_area(c.x, c.y), c.area) << c.x << "," << c.y;
    // The mirror of an area is 11 minus its number, but -1 stays -1 and does not become 12.
    EXPECT_EQ(mirrored_area(0), 11);
    EXPECT_EQ(mirrored_area(5), 6);
    EXPECT_EQ(mirrored_area(-1), -1);
}

TEST(MatchState, ResetStartsAFreshMatchButLeavesTheBallWhereItWas) {
    match_state.goals = {3, 2};
    match_state.card_count = {1, 1};
    match_state.ratings[27] = 99;
    match_players[5].status = STATUS_OFF;
    match_ball.x = 123;
    match_referee.y = 77;
    reset_match_state();
    EXPECT_EQ(match_state.goals[0], 0);
    EXPECT_EQ(match_state.card_count[1], 0);
    EXPECT_EQ(match_state.card_list[1][0].player, -1);
    EXPECT_EQ(match_state.injury_list[0][9].player, -1);
    EXPECT_EQ(match_state.goal_list[0][0].assist, -1);
    // Index 27 lies past the 22 players on the pitch, so its 99 must go back to 0, not to
    // START_RATING.
    for (int i = 0; i < MATCH_RATINGS; ++i)
        EXPECT_EQ(match_state.ratings[i], i < MATCH_PLAYERS ? START_RATING : 0) << i;
    EXPECT_EQ(match_state.bench[1][2], 13);
    EXPECT_NE(match_state.direction[0], match_state.direction[1]);
    EXPECT_TRUE(is_on_pitch(match_players[5]));
    EXPECT_EQ(match_players[16].shirt, 6);
    EXPECT_EQ(match_ball.holder, -1);
    EXPECT_EQ(match_ball.x, 123);
    EXPECT_EQ(match_referee.y, 77);
}

}  // namespace
}  // namespace vlm2
