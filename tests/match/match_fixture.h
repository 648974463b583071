// A match ready to play between the first two clubs of the small test
// world, for the engine's tests: squads from the test world, the fixed
// formation, the clock running, open play. Puts the random register back
// afterwards (tests install hooks with a ScopedSeam).
#pragma once

#include <gtest/gtest.h>

#include "match/engine/engine_common.h"
#include "match/engine/match_engine.h"
#include "match/engine/match_hooks.h"
#include "match/engine/match_tactics.h"
#include "match/engine/player_movement.h"
#include "match/engine/team_shape.h"
#include "records/random.h"
#include "records/tactic_records.h"
#include "support/test_world.h"

namespace vlm2::test {

class MatchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        saved_rng_ = RNG_STATE;
        build_test_world();
        RNG_STATE = 12345;
        start_match(MatchSetup{0, 1, PITCH_GOOD, 8});
        // The same shape whatever formation files lie about.
        for (Formation& f : match_state.formations) {
            f = fixed_formation();
            scale_formation_to_pitch(f);
        }
        match_state.direction = {ATTACKS_RIGHT, ATTACKS_LEFT};
        start_period(0);
        give_kick_off();
        match_state.restart_countdown = 0;
        match_state.clock_running = 1;
        match_state.state = PHASE_OPEN_PLAY;
        // Everybody on the pitch, standing at his place.
        for (int i = 0; i < MATCH_PLAYERS; ++i) {
            MatchPlayer& p = match_players[i];
            place(i, p.target_x, p.target_y);
        }
    }

    void TearDown() override { RNG_STATE = saved_rng_; }

    static void place(int index, int x, int y) {
        MatchPlayer& p = match_players[index];
        p.x = static_cast<int16_t>(x);
        p.y = static_cast<int16_t>(y);
        set_move_target(x, y, p);
    }

    // The ball at the feet of an engine index.
    static void give_ball(int index) {
        MatchPlayer& b = match_ball;
        b.holder = b.last_holder = static_cast<int16_t>(index);
        b.mode = BALL_AT_FEET;
        match_players[index].mode = MODE_ON_BALL;
        const PitchOffset off = facing_offset(match_players[index]);
        b.x = static_cast<int16_t>(match_players[index].x + 2 * off.dx);
        b.y = static_cast<int16_t>(match_players[index].y + 2 * off.dy);
        b.target_x = b.x;
        b.target_y = b.y;
    }

private:
    int32_t saved_rng_ = 0;
};

}  // namespace vlm2::test
