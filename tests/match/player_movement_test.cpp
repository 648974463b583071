// Movement on the model pitch: the closeness test, lines that end on their
// target, the end-line and touchline tests, the thrown ball's height, and a
// sent-off player whom nothing moves.
#include "match/engine/player_movement.h"

#include <gtest/gtest.h>

#include "match/engine/engine_common.h"
#include "match_fixture.h"

namespace vlm2 {
namespace {

using test::MatchFixture;

// The limit is strict and is tested on each axis by itself, not as a straight-line distance.
// Radius 2 gives a limit of 8: offsets of 7 and 7 are close, but 8 on one axis is not, even with 0
// on the other. Radius 16 gives 64, so 63 and 63 still pass.
TEST(PointsClose, LessThanFourTimesTheRadiusOnBothAxes) {
    struct Case {
        int dx, dy, r, close;
    };
    const Case cases[] = {{7, 7, 2, 1}, {8, 0, 2, 0}, {0, 8, 2, 0},   {-7, 7, 2, 1},
                          {0, 0, 1, 1}, {4, 0, 1, 0}, {63, 63, 16, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(points_close(100, 100, 100 + c.dx, 100 + c.dy, c.r), c.close) << c.dx << "," << c.dy << " r" << c.r;
}

// Facings rise by 7 per sector, clockwise on a pitch whose y grows downwards: 0 towards smaller y,
// 14 towards larger x, 28 towards larger y, 42 towards smaller x. The diagonals lie between, such
// as 21 for larger x and larger y.
TEST(Facing, DirectionsOfTheEightSectorsAndNoTurnOnThePoint) {
    struct Case {
        int dx, dy, facing;
    };
    const Case cases[] = {{10, 0, 14},  {-10, 0, 42}, {0, 10, 28},   {0, -10, 0},
                          {10, 10, 21}, {10, -10, 7}, {-10, 10, 35}, {-10, -10, 49}};
    for (const Case& c : cases)
        EXPECT_EQ(facing_towards(50, 50, 50 + c.dx, 50 + c.dy, 0), c.facing) << c.dx << "," << c.dy;
    // With both points equal there is no direction to compute, so the last argument, the present
    // facing, comes back unchanged.
    EXPECT_EQ(facing_towards(50, 50, 50, 50, 35), 35);
}

TEST(Lines, EveryLineEndsExactlyOnItsTarget) {
    struct Case {
        int x, y, tx, ty;
    };
    // The cases cover an equal diagonal, a shallow line, a line into the far corner, a long one
    // back to the origin, and one whose start is its target and so needs no step.
    const Case cases[] = {{0, 0, 10, 10}, {0, 0, 10, 5}, {630, 390, 640, 400}, {5, 300, 0, 0}, {320, 200, 320, 200}};
    for (const Case& c : cases) {
        MatchPlayer p{};
        // The start is set before the target, because set_move_target gets nothing but the target
        // and the player and must take the start from him.
        p.x = static_cast<int16_t>(c.x);
        p.y = static_cast<int16_t>(c.y);
        set_move_target(c.tx, c.ty, p);
        // The limit of 2000 steps lets a line that misses its target fail the check below instead
        // of looping for ever.
        for (int k = 0; k < 2000 && !on_target(p); ++k) {
            take_unit_step(p);
            // Checking the box between start and target after each step also catches a line that
            // overshoots and then comes back.
            ASSERT_TRUE(p.x >= std::min(c.x, c.tx) && p.x <= std::max(c.x, c.tx)) << c.tx << "," << c.ty;
            ASSERT_TRUE(p.y >= std::min(c.y, c.ty) && p.y <= std::max(c.y, c.ty)) << c.tx << "," << c.ty;
        }
        EXPECT_TRUE(on_target(p)) << c.tx << "," << c.ty << " stopped at " << p.x << "," << p.y;
    }
}

class BallLines : public MatchFixture {};

TEST_F(BallLines, ABallStoppingOnAnEndLineIsAGoalOnlyInTheMouth) {
    // Home attacks x = 640, so the away side attacks the goal at x = 0.
    struct Case {
        int x, y, last_holder, state;
    };
    // Holders below 11 are home players. The mouth runs from y 170 to 231 inclusive, so 169 and
    // 232 miss it. Beside the mouth the last touch decides: at x = 0 an away touch (15) gives a
    // goal kick and a home touch (4) a corner, and at x = 640 it is the other way round.
    const Case cases[] = {
        {0, 170, 15, PHASE_GOAL},      {0, 200, 15, PHASE_GOAL},       {0, 231, 15, PHASE_GOAL},
        {0, 169, 15, PHASE_GOAL_KICK}, {0, 232, 15, PHASE_GOAL_KICK},  {0, 169, 4, PHASE_CORNER},
        {640, 200, 9, PHASE_GOAL},     {640, 300, 9, PHASE_GOAL_KICK}, {640, 300, 14, PHASE_CORNER},
        {300, 400, 4, PHASE_THROW_IN}, {300, 0, 15, PHASE_THROW_IN},   {300, 200, 4, PHASE_OPEN_PLAY},
    };
    for (const Case& c : cases) {
        // The previous case left another phase behind, and each case has to start from open play.
        match_state.state = PHASE_OPEN_PLAY;
        match_state.end_line_delay = 0;
        MatchPlayer& b = match_ball;
        b.mode = BALL_LOOSE;
        b.holder = -1;
        b.last_holder = static_cast<int16_t>(c.last_holder);
        b.x = static_cast<int16_t>(c.x);
        b.y = static_cast<int16_t>(c.y);
        // The target is the ball's own position, so it has no way left to go and counts as
        // stopping there.
        set_move_target(c.x, c.y, b);
        move_ball();
        EXPECT_EQ(match_state.state, c.state) << c.x << "," << c.y;
    }
}

// The linesman of the touchline the ball crossed signals the throw-in, his
// flag pointing the way the throwing side attacks; before the linesmen run
// along their lines he keeps facing the ball.
TEST_F(BallLines, TheThrowInLinesmansFlagPointsTheWayTheThrowingSideAttacks) {
    struct Case {
        int y, last_holder;       // the ball's touchline, the side that touched it last
        bool home_attacks_right;  // the half's directions
        int linesman, facing;
    };
    // The side that did not touch the ball last throws. In the first case away player 15 touched
    // it, so home throws and, attacking right, gets the flag towards larger x. In the last case
    // home player 4 touched it, and the away side, attacking right in that half, gets the same
    // direction.
    const Case cases[] = {
        {0, 15, true, 0, LINESMAN_TURNED_TO_LARGER_X},     {0, 4, true, 0, LINESMAN_TURNED_TO_SMALLER_X},
        {400, 15, true, 1, LINESMAN_TURNED_TO_LARGER_X},   {400, 4, true, 1, LINESMAN_TURNED_TO_SMALLER_X},
        {400, 15, false, 1, LINESMAN_TURNED_TO_SMALLER_X}, {0, 4, false, 0, LINESMAN_TURNED_TO_LARGER_X},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "y " << c.y << " last " << c.last_holder << " right " << c.home_attacks_right);
        if (c.home_attacks_right)
            match_state.direction = {ATTACKS_RIGHT, ATTACKS_LEFT};
        else
            match_state.direction = {ATTACKS_LEFT, ATTACKS_RIGHT};
        match_state.linesmen_facing = 0;
        // Actions are cleared for both men in each case, so an action found after the step was
        // started by that step.
        for (MatchPlayer& l : match_linesmen) {
            l.action = ACTION_NONE;
            l.facing = static_cast<uint8_t>(&l == &match_linesmen[0] ? 0 : 1);
        }
        match_ball.x = 300;
        match_ball.y = static_cast<int16_t>(c.y);
        match_ball.last_holder = static_cast<int16_t>(c.last_holder);
        match_state.state = PHASE_THROW_IN;
        step_match_engine();
        const MatchPlayer& l = match_linesmen[c.linesman];
        EXPECT_NE(l.action, ACTION_NONE);
        EXPECT_EQ(l.facing, c.facing);
        // The other linesman must stay idle, so a signal given on both lines fails.
        EXPECT_EQ(match_linesmen[1 - c.linesman].action, ACTION_NONE);
    }
    // With linesmen_facing at 1 the signal still starts, but the facing is not turned: 21 must
    // survive the step.
    match_state.linesmen_facing = 1;
    match_linesmen[0].facing = 21;
    match_linesmen[0].action = ACTION_NONE;
    match_ball.y = 0;
    match_state.state = PHASE_THROW_IN;
    step_match_engine();
    EXPECT_NE(match_linesmen[0].action, ACTION_NONE);
    EXPECT_EQ(match_linesmen[0].facing, 21);
}

TEST_F(BallLines, AGoalAtTheLeftEndCountsForTheSideAttackingIt) {
    match_state.last_shooter = 20;
    match_state.last_passer = 18;
    match_ball.x = 0;
    match_ball.y = 200;
    match_ball.last_holder = 20;
    // The phase is set by hand, so a single engine step has to book the goal and prepare the
    // restart. Scorer and assist come from last_shooter and last_passer, and the side that
    // conceded, 0, kicks off.
    match_state.state = PHASE_GOAL;
    step_match_engine();
    EXPECT_EQ(match_state.goals[1], 1);
    EXPECT_EQ(match_state.goals[0], 0);
    EXPECT_EQ(match_state.goal_list[1][0].player, match_players[20].player);
    EXPECT_EQ(match_state.goal_list[1][0].assist, match_players[18].player);
    EXPECT_EQ(match_state.kick_off_side, 0);
    EXPECT_EQ(match_state.state, PHASE_KICK_OFF);
    EXPECT_EQ(match_ball.x, CENTRE_X);
}

TEST_F(BallLines, AThrownBallOnASteepLineKeepsItsHeight) {
    match_state.state = PHASE_RESTART_WAIT;  // no line tests
    MatchPlayer& b = match_ball;
    // Each throw sets every field anew, because the flight before it may have changed height, mode
    // and kick kind. The target comes last, so that the line starts from 100, 100.
    auto throw_to = [&](int tx, int ty) {
        b.x = 100;
        b.y = 100;
        b.mode = BALL_PASSED;
        b.kick_kind = KICK_THROWN;
        b.height = 30;
        b.speed = 1;
        b.action_timer = 0;
        match_state.ball_no_slow_down = 1;
        set_move_target(tx, ty, b);
    };
    // This line goes 10 along x and 100 along y, so y is its longer axis and the height must stay
    // at 30 after every move.
    throw_to(110, 200);
    for (int k = 0; k < 200 && !on_target(b); ++k) {
        move_ball();
        ASSERT_EQ(b.height, 30);
    }
    EXPECT_TRUE(on_target(b));
    EXPECT_EQ(b.kick_kind, KICK_THROWN);

    // Along an x-major line it comes down by the profile, and once the
    // profile is used up it lies on the ground.
    throw_to(200, 110);
    move_ball();
    EXPECT_LT(b.height, 30);
    for (int k = 0; k < 200 && !on_target(b); ++k) move_ball();
    EXPECT_EQ(b.height, 1);
    EXPECT_EQ(b.kick_kind, KICK_GROUND);
}

TEST_F(BallLines, ASentOffPlayerIsNeverMovedOrChosen) {
    MatchPlayer& p = match_players[3];
    // The points asked about below lie on this spot or one unit from it, so he would be the
    // natural choice if his status were not looked at.
    place(3, 100, 100);
    p.status = STATUS_OFF;
    set_move_target(300, 300, p);
    // The refused target leaves the old one standing, and the same must hold when the whole
    // formation is sent to its places.
    EXPECT_EQ(p.target_x, 100);
    set_formation_targets(0, SET_KICKING_OFF);
    EXPECT_EQ(p.target_x, 100);
    for (int k = 0; k < 20; ++k) step_players();
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 100);
    // The loop runs over the values between the two enumerators, so a kind added between them is
    // tested as well.
    for (int kind = CHOOSE_RANDOM_NEAR; kind <= CHOOSE_OUTFIELD_NEAR; ++kind)
        for (int n : {1, 3, 11}) EXPECT_NE(choose_home_player(100, 100, n, kind), 3) << kind << " " << n;
    EXPECT_NE(nearest_home_player(101, 101), 3);
    for (int n : {1, 22}) EXPECT_NE(pick_near_ball_player(100, 100, n), 3);
}

}  // namespace
}  // namespace vlm2
