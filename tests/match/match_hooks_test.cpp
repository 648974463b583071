// The seams the match screen and the prepared moves install: the engine
// asks for a move at the kick-off and shows the goal banner for the scorer.
#include "match/engine/match_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "match_fixture.h"

namespace vlm2 {
namespace {

using test::MatchFixture;

class RecordingScreen final : public MatchPresentation {
public:
    void show_goal_banner(int shooter) override { banners.push_back(shooter); }
    void play_effect(int effect) override { effects.push_back(effect); }
    std::vector<int> banners, effects;
};

class MoveAtKickOff final : public MatchMoveHooks {
public:
    int find_move_for_holder() override {
        ++asked;
        return 2;
    }
    int start_move(int move, int holder) override {
        started_move = move;
        started_holder = holder;
        match_state.move_running = 1;
        return 1;
    }
    int asked = 0, started_move = -1, started_holder = -1;
};

class MatchHooks : public MatchFixture {};

TEST_F(MatchHooks, AGoalShowsTheBannerForTheScorerAndRoars) {
    RecordingScreen screen;
    ScopedSeam<MatchPresentation> installed(match_presentation_seam, screen);
    match_state.last_shooter = 9;
    match_ball.x = PITCH_LENGTH;
    match_ball.y = 200;
    match_state.state = PHASE_GOAL;
    step_match_engine();
    ASSERT_EQ(screen.banners.size(), 1u);
    EXPECT_EQ(screen.banners[0], 9);
    EXPECT_NE(std::find(screen.effects.begin(), screen.effects.end(), EFFECT_ROAR), screen.effects.end());
    EXPECT_EQ(match_state.goals[0], 1);
}

TEST_F(MatchHooks, APreparedMoveReplacesTheKickOffRun) {
    MoveAtKickOff hooks;
    std::optional<ScopedSeam<MatchMoveHooks>> installed;
    installed.emplace(match_move_hooks_seam, hooks);
    match_state.state = PHASE_KICK_OFF;
    match_state.kick_off_side = 1;
    step_match_engine();
    EXPECT_EQ(hooks.asked, 1);
    EXPECT_EQ(hooks.started_move, 1);
    EXPECT_EQ(hooks.started_holder, match_ball.holder);
    EXPECT_GE(match_ball.holder, TEAM_PLAYERS);
    EXPECT_EQ(match_state.state, PHASE_OPEN_PLAY);
    EXPECT_NE(match_players[match_ball.holder].target_x, 0);  // no run of his own

    // Without hooks the defaults start nothing and the taker runs.
    installed.reset();
    EXPECT_TRUE(match_move_hooks_seam.holds_default());
    match_state.move_running = 0;
    match_state.state = PHASE_KICK_OFF;
    step_match_engine();
    EXPECT_EQ(match_move_hooks().find_move_for_holder(), 0);
    EXPECT_EQ(match_players[match_ball.holder].target_x, 0);  // away attacks x = 0
}

}  // namespace
}  // namespace vlm2
