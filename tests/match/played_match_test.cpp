// A manager's match played through by the engine: extra time and the
// shoot-out by tie kind and first leg, the shoot-out's rounds, takers and
// marks, and the outcome booked into the managers' slots.
#include <gtest/gtest.h>

#include <vector>

#include "headless_prompts.h"
#include "match/engine/engine_common.h"
#include "match/engine/match_engine.h"
#include "match/engine/match_hooks.h"
#include "match/engine/shoot_out.h"
#include "match/match_day.h"
#include "match/match_day_screens.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/turn_prompts.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

constexpr int score(int home, int away) { return home * 256 + away; }

TEST(TieRules, ExtraTimeAndShootOutByTieKindAndFirstLeg) {
    struct Case {
        int tie_kind, result, first_leg;  // first leg: high byte today's away side's goals
        bool extra_time, shoot_out;
    };
    const std::vector<Case> cases = {
        {0, score(1, 1), 0, false, false},            // league match or friendly
        {2, score(2, 2), 0, true, true},              // one-leg tie
        {2, score(2, 1), 0, false, false},            // decided in ninety minutes
        {1, score(0, 0), 0, true, false},             // a final is replayed
        {4, score(1, 0), score(1, 0), true, true},    // 1-1 on aggregate, no away goals
        {4, score(2, 1), score(1, 0), true, false},   // 2-2, today's away side has the away goal
        {4, score(1, 1), score(1, 1), true, true},    // 2-2, one away goal each
        {4, score(1, 1), score(2, 0), false, false},  // 1-3 on aggregate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tie_kind << " result " << c.result << " first " << c.first_leg);
        EXPECT_EQ(extra_time_due(c.tie_kind, c.result, c.first_leg), c.extra_time);
        EXPECT_EQ(shoot_out_due(c.tie_kind, c.result, c.first_leg), c.shoot_out);
    }
}

TEST(ShootOutRounds, SuddenDeathOnlyFromTheFifthRound) {
    struct Case {
        int rounds, home, away;
        bool decided;
    };
    const std::vector<Case> cases = {
        {3, 3, 0, false}, {4, 4, 2, false}, {5, 4, 4, false}, {5, 5, 4, true},
        {6, 5, 5, false}, {7, 6, 5, true},  {9, 8, 9, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shoot_out_decided(c.rounds, c.home, c.away), c.decided) << c.rounds << " " << c.home << "-" << c.away;
}

// A match between the first two clubs of the test world, awaiting kick-off.
class PlayedMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_rng_ = RNG_STATE;
        test::build_test_world({.players_per_club = 18});
        RNG_STATE = 4242;
        manager_count = 1;
        manager_slots[0].club = 0;
        manager_slots[0].opponent = 1;
    }
    void TearDown() override { RNG_STATE = saved_rng_; }
    int32_t saved_rng_ = 0;
};

TEST_F(PlayedMatchTest, ComputerOrderRunsFromSlotTenDownSkippingTheSentOff) {
    start_match(MatchSetup{0, 1, PITCH_GOOD, 0});
    match_players[first_index(1) + 9].status = STATUS_OFF;  // sent off
    ShootOutMarks marks;
    marks.mark_unavailable(1);
    std::vector<int> order;
    int last = TEAM_PLAYERS;
    for (int k = 0; k < 12; ++k) {
        const int slot = next_computer_taker(1, last, marks);
        ASSERT_GE(slot, 0);
        order.push_back(slot);
        marks.kicked(1, slot);
        last = slot;
    }
    // Ten may kick: 10, 8, 7 ... 0, then round again from 10; 9 never kicks.
    EXPECT_EQ(order, (std::vector<int>{10, 8, 7, 6, 5, 4, 3, 2, 1, 0, 10, 8}));
    // Once all had kicked the marks cleared, except the sent-off player's.
    EXPECT_TRUE(marks.marked[9]);
    EXPECT_TRUE(marks.marked[10]);
    EXPECT_TRUE(marks.marked[8]);
    EXPECT_FALSE(marks.marked[7]);
    EXPECT_FALSE(marks.may_kick(1, 9));
}

// Keeps the score level: every goal of the match is taken back, as the
// hidden score keys would.
class LevelScore final : public MatchPresentation {
public:
    void show_goal_banner(int shooter) override {
        if (match_state.shoot_out) {
            shoot_out_banners.push_back(shooter);
            return;
        }
        match_state.goals = {0, 0};
    }
    std::vector<int> shoot_out_banners;
};

// The human side picks its goalkeeper first, then leaves it to the computer order.
class KeeperFirst final : public MatchDayScreens {
public:
    int choose_penalty_taker(int side, const std::array<bool, TEAM_PLAYERS>& marked) override {
        ++asked[side];
        return marked[0] ? -1 : 0;
    }
    std::array<int, 2> asked{};
};

TEST_F(PlayedMatchTest, LevelMatchesGoOnByTieKind) {
    struct Case {
        int tie_kind, first_leg;
        int periods;
        bool shoot_out;
    };
    const std::vector<Case> cases = {
        {0, 0, 2, false},           {2, 0, 4, true}, {1, 0, 4, false}, {4, 0, 4, true},
        {4, score(1, 1), 4, false},  // level on aggregate, the away goal went to today's home side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tie kind " << c.tie_kind << " first leg " << c.first_leg);
        LevelScore level;
        ScopedSeam<MatchPresentation> seam(match_presentation_seam, level);
        KeeperFirst takers;
        ScopedSeam<MatchDayScreens> screens(match_day_screens_seam, takers);
        start_match(MatchSetup{0, 1, PITCH_GOOD, 0});
        const PlayedMatch played = play_match_through(c.tie_kind, c.first_leg);
        ASSERT_TRUE(played.finished);
        EXPECT_EQ(played.result, 0);
        EXPECT_EQ(played.periods, c.periods);
        EXPECT_EQ(played.shoot_out, c.shoot_out);
        const MatchState& m = match_state;
        EXPECT_GE(m.minute, c.periods == 2 ? 90 : 120);
        EXPECT_LE(m.minute, (c.periods == 2 ? 90 : 120) + m.added_minutes);
        if (!c.shoot_out) continue;
        const int home = played.shoot_out_result >> 8, away = played.shoot_out_result & 0xFF;
        EXPECT_NE(home, away);
        EXPECT_EQ(m.shoot_out_goals[0], home);
        EXPECT_EQ(m.shoot_out_goals[1], away);
        EXPECT_EQ(static_cast<int>(level.shoot_out_banners.size()), home + away);
        EXPECT_GE(takers.asked[0], 5);  // the human home side is asked every round
        EXPECT_EQ(takers.asked[1], 0);  // the computer side is not
    }
}

// The shoot-out as the engine plays it scores some kicks and misses some.
TEST_F(PlayedMatchTest, EngineKicksBothScoreAndMiss) {
    start_match(MatchSetup{0, 1, PITCH_GOOD, 0});
    int goals = 0;
    const int kicks = 40;
    match_state.shoot_out = 1;
    for (int k = 0; k < kicks; ++k) goals += play_shoot_out_kick(first_index(k % 2) + 10, 250) ? 1 : 0;
    EXPECT_GT(goals, 0);
    EXPECT_LT(goals, kicks);
    EXPECT_EQ(match_state.goals[0] + match_state.goals[1], 0);  // shoot-out goals are not match goals
}

TEST_F(PlayedMatchTest, KickOffPlaysTheMatchAndBooksBothSlots) {
    manager_count = 2;
    manager_slots[1].club = 1;
    for (int m = 0; m < 2; ++m) {
        manager_slots[m].tie_kind = 2;
        manager_slots[m].first_leg_score = 0;
        manager_slots[m].match_flag = 0;
        manager_slots[m].match_state = -1;
        manager_slots[m].match_result = -1;
        manager_slots[m].shoot_out = 0;
    }
    HeadlessTurnPrompts prompts{SquadChoice::Exit, MatchStart::KickOff};
    ScopedSeam<TurnPrompts> prompts_seam(turn_prompts_seam, prompts);
    LevelScore level;
    ScopedSeam<MatchPresentation> seam(match_presentation_seam, level);
    const int16_t appearances = players()[clubs[0].squad[3]].appearances[STAT_TOTAL];
    play_match(0, 1);
    for (int m = 0; m < 2; ++m) {
        EXPECT_EQ(manager_slots[m].match_state, MATCH_PLAYED);
        EXPECT_EQ(manager_slots[m].match_result, 0);
    }
    EXPECT_GE(match_state.minute, 120);
    ASSERT_NE(manager_slots[0].shoot_out, 0);
    EXPECT_EQ(manager_slots[0].shoot_out + manager_slots[1].shoot_out, 3);
    const bool home_won = match_state.shoot_out_goals[0] > match_state.shoot_out_goals[1];
    EXPECT_EQ(manager_slots[0].shoot_out, home_won ? 1 : 2);
    EXPECT_EQ(players()[clubs[0].squad[3]].appearances[STAT_TOTAL], appearances + 1);
}

}  // namespace
}  // namespace vlm2
