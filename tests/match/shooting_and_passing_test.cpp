// Passes and shots: offside is never called on a thrown ball or a
// goalkeeper's pass, an astray pass stays on the pitch, and the shot's
// difficulty band.
#include "match/engine/shooting_and_passing.h"

#include <gtest/gtest.h>

#include "match_fixture.h"

namespace vlm2 {
namespace {

using test::MatchFixture;

class Passing : public MatchFixture {
protected:
    // The home side attacks x = 640; its forwards stand beyond the away
    // defence, the passer in its own half.
    void set_up_offside_chance(int passer, bool thrown) {
        // SetUp runs again here because one test calls this helper many times, and every pass has
        // to start from a fresh match.
        SetUp();
        // The away outfield players stand in a line at x = 400 with y from 70 to 340. Home slots 5
        // to 10 stand at x = 560, well beyond them, while the passer at 300 is short of the
        // halfway line at 320.
        for (int s = 1; s < TEAM_PLAYERS; ++s) place(TEAM_PLAYERS + s, 400, 40 + 30 * s);
        for (int s = 5; s < TEAM_PLAYERS; ++s) place(s, 560, 40 + 30 * s);
        place(passer, 300, thrown ? 400 : 200);
        give_ball(passer);
        match_state.offside_pause = 0;
        match_state.throw_in = thrown ? 1 : 0;
        match_state.thrown_ball = thrown ? 1 : 0;
        match_ball.span_x = match_ball.span_y = 1;
    }

    // The foul phase alone could be an ordinary foul; offside_restart tells the two apart.
    bool offside_called() const { return match_state.state == PHASE_FOUL && match_state.offside_restart == 1; }
};

TEST_F(Passing, AThrownBallOrAGoalkeepersPassIsNeverOffside) {
    int ordinary_calls = 0;
    // All three passes of a round start from the same seed, so they differ in the set-up and not
    // in the luck.
    for (int32_t seed = 1; seed <= 200; ++seed) {
        set_up_offside_chance(3, true);
        RNG_STATE = seed * 31;
        play_pass();
        EXPECT_FALSE(offside_called()) << "thrown, seed " << seed;

        set_up_offside_chance(0, false);
        RNG_STATE = seed * 31;
        play_pass();
        EXPECT_FALSE(offside_called()) << "goalkeeper, seed " << seed;

        set_up_offside_chance(3, false);
        RNG_STATE = seed * 31;
        play_pass();
        if (offside_called()) ++ordinary_calls;
    }
    EXPECT_GT(ordinary_calls, 0);  // the same pass by foot is called offside
}

TEST_F(Passing, AnAstrayPassStaysOnThePitch) {
    int astray = 0;
    for (int corner = 0; corner < 4; ++corner)
        for (int32_t seed = 1; seed <= 150; ++seed) {
            SetUp();
            // The two bits of corner pick the place: 0 is (3, 3), 1 is (637, 3), 2 is (3, 397) and
            // 3 is (637, 397).
            const int x = corner % 2 ? 637 : 3, y = corner / 2 ? 397 : 3;
            place(4, x, y);
            give_ball(4);
            match_state.restart_in_progress = 0;
            // Odd seeds play the ball as a throw-in and even seeds as an ordinary pass.
            match_state.throw_in = seed % 2;
            RNG_STATE = seed * 7;
            play_pass();
            const MatchPlayer& b = match_ball;
            // A loose ball in shot mode is how an astray pass shows here. Other outcomes are
            // skipped, and the count after the loops makes sure that some were astray.
            if (b.mode != BALL_SHOT || b.holder != -1) continue;
            ++astray;
            EXPECT_TRUE(b.target_x >= 0 && b.target_x <= PITCH_LENGTH && b.target_y >= 0 && b.target_y <= PITCH_WIDTH)
                << x << "," << y << " seed " << seed << ": " << b.target_x << "," << b.target_y;
        }
    EXPECT_GT(astray, 0);
}

TEST_F(Passing, ShotDifficultyByDistanceInsideTheBand) {
    struct Case {
        int x, y, d;
    };
    // Home attacks x = 640.
    const Case cases[] = {{600, 200, 40 / 3 + 85}, {541, 200, 99 / 3 + 85}, {540, 200, 120},
                          {600, 84, 120},          {600, 85, 40 / 3 + 85},  {600, 315, 120}};
    for (const Case& c : cases) EXPECT_EQ(shot_difficulty(0, c.x, c.y), c.d) << c.x << "," << c.y;
    // A penalty overrides the position: this spot is far outside the band, yet the result is 60.
    match_state.penalty = 1;
    EXPECT_EQ(shot_difficulty(0, 300, 10), 60);
}

TEST_F(Passing, AShotOnTargetSendsTheKeeperOntoItsLine) {
    for (int32_t seed = 1; seed <= 50; ++seed) {
        // A fresh match for each seed lets the shot counters at the end be compared with exactly
        // 1.
        SetUp();
        place(9, 560, 200);
        give_ball(9);
        RNG_STATE = seed;
        take_shot();
        EXPECT_EQ(match_ball.mode, BALL_SHOT);
        EXPECT_EQ(match_ball.target_x, PITCH_LENGTH);
        EXPECT_EQ(match_state.last_shooter, 9);
        EXPECT_EQ(match_ball.holder, -1);
        // Some seeds miss the mouth, so the keeper, player 11 of the away side, is checked only
        // when the target lies inside it.
        const bool on = match_ball.target_y >= SHOT_MOUTH_TOP_Y && match_ball.target_y <= SHOT_MOUTH_BOTTOM_Y;
        if (on) {
            EXPECT_EQ(match_players[11].mode, MODE_KEEPER_FACING_SHOT) << seed;
        }
        EXPECT_EQ(match_state.shots_on_target[0] + match_state.shots_off_target[0], 1);
    }
}

}  // namespace
}  // namespace vlm2
