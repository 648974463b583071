// Team shape: re-forming only on a new situation, the kick-off sets, the
// goalkeeper who stays, and the defensive style's shifts.
#include "match/engine/team_shape.h"

#include <gtest/gtest.h>

#include "match_fixture.h"

namespace vlm2 {
namespace {

using test::MatchFixture;

class TeamShape : public MatchFixture {};

TEST_F(TeamShape, TheSameAreaAndPossessionReformNobodyWithoutARefresh) {
    give_ball(6);
    // The refresh forces the first call to form the side whatever the situation was before. That
    // call must also use the refresh up, or the next one would overwrite the marker target of 1.
    match_state.shape_refresh = 1;
    ASSERT_GE(update_team_shape(), 0);
    MatchPlayer& p = match_players[15];
    const int16_t formation_x = p.target_x;
    p.target_x = 1;
    p.target_y = 1;
    update_team_shape();
    EXPECT_EQ(p.target_x, 1);
    match_state.shape_refresh = 1;
    update_team_shape();
    EXPECT_EQ(p.target_x, formation_x);
}

TEST_F(TeamShape, AKickOffSetPlacesEveryPlayerAtOnce) {
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
        match_players[i].mode = i % 2 ? MODE_CHASING : MODE_ON_BALL;
        // A non-zero timer in both modes, so that the 0 expected below can only have been written
        // by the call.
        match_players[i].decision_timer = 7;
    }
    set_formation_targets(0, SET_KICKING_OFF);
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
        EXPECT_EQ(match_players[i].decision_timer, 0) << i;
        EXPECT_LE(match_players[i].target_x, CENTRE_X) << i;
    }
}

TEST_F(TeamShape, AGoalkeeperNeverChasesOrDropsBack) {
    give_ball(16);  // the away side on the ball in the home half
    place(16, 200, 200);
    for (int i : {0, 2}) {
        // -1 stands for "nothing decided yet": a player whose timer still holds it after planning
        // was given no decision.
        match_players[i].decision_timer = -1;
        match_players[i].mode = MODE_IN_FORMATION;
    }
    // A copy, not a reference, so the loop compares against the targets from before any planning.
    const MatchPlayer keeper = match_players[0];
    bool outfield_decided = false;
    for (int k = 0; k < 300; ++k) {
        match_players[2].decision_timer = -1;
        set_move_target(match_players[2].x, match_players[2].y, match_players[2]);
        // Reset again after the target is set, so that a changed timer can only come from
        // plan_player_moves.
        match_players[2].decision_timer = -1;
        plan_player_moves();
        EXPECT_EQ(match_players[0].decision_timer, -1);
        EXPECT_EQ(match_players[0].target_x, keeper.target_x);
        EXPECT_EQ(match_players[0].target_y, keeper.target_y);
        // One decision in the 300 rounds is enough; it shows that planning did run while the
        // keeper stayed put.
        outfield_decided = outfield_decided || match_players[2].decision_timer != -1;
    }
    EXPECT_TRUE(outfield_decided);
}

TEST_F(TeamShape, TheDefensiveStyleMovesSlotsOneToDMinusOneBackThirty) {
    clubs[0].team_style = STYLE_NORMAL;
    set_formation_targets(0, 5);
    std::array<int, TEAM_PLAYERS> normal{};
    // The normal targets are the baseline, so the differences below hold the style's shift alone,
    // whatever the formation's own positions are.
    for (int s = 0; s < TEAM_PLAYERS; ++s) normal[s] = match_players[s].target_x;
    clubs[0].team_style = STYLE_DEFENSIVE;
    set_formation_targets(0, 5);
    // Four defenders and four midfielders: slots 1-3 back 30, 4-7 back 15.
    const int expected[TEAM_PLAYERS] = {0, -30, -30, -30, -15, -15, -15, -15, 0, 0, 0};
    for (int s = 0; s < TEAM_PLAYERS; ++s) EXPECT_EQ(match_players[s].target_x - normal[s], expected[s]) << s;
}

TEST_F(TeamShape, ASideAttackingLeftUsesTheMirroredSetAndPosition) {
    set_formation_targets(0, 0);
    const MatchPlayer home = match_players[5];
    match_state.direction = {ATTACKS_LEFT, ATTACKS_RIGHT};
    // Attacking left, area 11 is read as 11 - 11 = 0, the set of the first call, so both targets
    // must be exact point reflections of the earlier ones.
    set_formation_targets(0, 11);
    EXPECT_EQ(match_players[5].target_x, PITCH_LENGTH - home.target_x);
    EXPECT_EQ(match_players[5].target_y, PITCH_WIDTH - home.target_y);
}

}  // namespace
}  // namespace vlm2
