// Tactic records: the opposite-set table, board areas, the set-piece position
// rules, the normalisation of a move's steps and the checks of file records.
#include "records/tactic_records.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vlm2 {
namespace {

Formation plain_formation() {
    Formation f{};
    std::strcpy(f.name, "4 4 2");
    f.defenders = 4;
    f.midfielders = 4;
    f.attackers = 2;
    for (auto& set : f.sets)
        for (int e = 0; e < TEAM_PLAYERS; ++e) set.position[e] = {static_cast<int16_t>(20 + 30 * e), 121};
    return f;
}

TEST(TacticBoard, OppositeSetsPairUpBothWays) {
    EXPECT_EQ(OPPOSITE_POSITION_SET[0], 23);
    EXPECT_EQ(OPPOSITE_POSITION_SET[11], 12);
    EXPECT_EQ(OPPOSITE_POSITION_SET[12], 11);
    EXPECT_EQ(OPPOSITE_POSITION_SET[24], 29);
    EXPECT_EQ(OPPOSITE_POSITION_SET[28], 33);
    EXPECT_EQ(OPPOSITE_POSITION_SET[33], 28);
    for (int s = 0; s < POSITION_SETS; ++s) EXPECT_EQ(OPPOSITE_POSITION_SET[OPPOSITE_POSITION_SET[s]], s) << s;
}

TEST(TacticBoard, AreasAndTheirPointReflection) {
    EXPECT_EQ(board_area(0, 0), 0);
    EXPECT_EQ(board_area(100, 80), 0);  // an edge belongs to the lower-numbered area
    EXPECT_EQ(board_area(101, 81), 5);
    EXPECT_EQ(board_area(401, 241), 11);
    EXPECT_EQ(board_area(350, 20), 3);
    // Area k and 11 - k are reflections through the centre spot.
    EXPECT_EQ(board_area(401 - 350, 241 - 20), 11 - 3);
    EXPECT_TRUE(in_centre_circle(201, 121));
    EXPECT_TRUE(in_centre_circle(240, 121));
    EXPECT_FALSE(in_centre_circle(241, 121));
    EXPECT_FALSE(in_centre_circle(201, 30));
}

TEST(SetPieceRules, GoalKickKeepsTheKeeperAndPushesOthersOut) {
    Formation f = plain_formation();
    f.sets[SET_TAKING_GOAL_KICK].position[0] = {10, 121};
    f.sets[SET_TAKING_GOAL_KICK].position[1] = {40, 100};
    f.sets[SET_TAKING_GOAL_KICK].position[2] = {40, 30};  // outside the area across y
    f.sets[SET_DEFENDING_PENALTY].position[3] = {74, 190};
    f.sets[SET_TAKING_PENALTY].position[0] = {330, 121};  // the keeper too in the opponents' area
    f.sets[SET_DEFENDING_GOAL_KICK].position[4] = {329, 52};
    f.sets[5].position[1] = {40, 100};  // open play is never touched
    int16_t x[TEAM_PLAYERS], y[TEAM_PLAYERS];
    for (int e = 0; e < TEAM_PLAYERS; ++e) x[e] = 10, y[e] = 121;
    enforce_set_piece_positions(f, x, y, SET_TAKING_GOAL_KICK);

    EXPECT_EQ(f.sets[SET_TAKING_GOAL_KICK].position[0].x, 10);
    EXPECT_EQ(f.sets[SET_TAKING_GOAL_KICK].position[1].x, 75);
    EXPECT_EQ(f.sets[SET_TAKING_GOAL_KICK].position[1].y, 100);
    EXPECT_EQ(f.sets[SET_TAKING_GOAL_KICK].position[2].x, 40);
    EXPECT_EQ(f.sets[SET_DEFENDING_PENALTY].position[3].x, 75);
    EXPECT_EQ(f.sets[SET_TAKING_PENALTY].position[0].x, 328);
    EXPECT_EQ(f.sets[SET_DEFENDING_GOAL_KICK].position[4].x, 328);
    EXPECT_EQ(f.sets[5].position[1].x, 40);
    // The working positions follow the goal-kick rule: all but the keeper.
    EXPECT_EQ(x[0], 10);
    for (int e = 1; e < TEAM_PLAYERS; ++e) EXPECT_EQ(x[e], 75);
}

TEST(SetPieceRules, DefendingKickOffLeavesTheCentreCircle) {
    Formation f = plain_formation();
    f.sets[SET_DEFENDING_KICK_OFF].position[5] = {220, 121};
    f.sets[SET_DEFENDING_KICK_OFF].position[6] = {201, 30};
    f.sets[SET_KICKING_OFF].position[7] = {220, 121};
    int16_t x[TEAM_PLAYERS], y[TEAM_PLAYERS];
    for (int e = 0; e < TEAM_PLAYERS; ++e) x[e] = 300, y[e] = 121;
    enforce_set_piece_positions(f, x, y, 5);  // not a ruled set: working positions stay

    EXPECT_EQ(f.sets[SET_DEFENDING_KICK_OFF].position[5].x, 165);
    EXPECT_EQ(f.sets[SET_DEFENDING_KICK_OFF].position[6].x, 201);
    EXPECT_EQ(f.sets[SET_KICKING_OFF].position[7].x, 201);  // kicking off may stand in the circle
    EXPECT_EQ(x[0], 300);

    enforce_set_piece_positions(f, x, y, SET_DEFENDING_KICK_OFF);
    for (int e = 0; e < TEAM_PLAYERS; ++e) EXPECT_EQ(x[e], 165);
}

// A move of three involved players (entries 2, 5 and 9) over three steps.
TacticMove three_step_move() {
    TacticMove m{};
    std::strcpy(m.name, "Untitled");
    m.step_count = 3;
    m.involved[2] = m.involved[5] = m.involved[9] = 1;
    for (int s = 0; s <= 3; ++s)
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            m.steps[s].x[p] = static_cast<int16_t>(100 + 10 * s + p);
            m.steps[s].y[p] = static_cast<int16_t>(50 + 10 * s + p);
        }
    m.steps[0].ball_holder = 2;
    m.steps[1].ball_holder = 2;
    return m;
}

TEST(NormaliseMove, PassHandsTheBallOnAndFixesFlags) {
    TacticMove m = three_step_move();
    m.steps[1].action[2] = MOVE_PASS;
    m.steps[1].ball_flag[5] = BALL_RECEIVES;
    m.steps[1].ball_flag[9] = BALL_RECEIVES;  // only the first receiver counts
    m.steps[1].action[9] = MOVE_MOVE;
    m.steps[2].action[5] = MOVE_MOVE;  // the receiver dribbles
    m.steps[2].ball_holder = 9;        // stale holder is overwritten
    m.steps[3].action[5] = MOVE_SHOOT;
    m.steps[3].ball_flag[5] = BALL_HAS;
    normalise_move_steps(m);

    EXPECT_EQ(m.steps[1].ball_holder, 2);
    EXPECT_EQ(m.steps[1].action[2], MOVE_PASS);
    EXPECT_EQ(m.steps[1].ball_flag[2], BALL_HAS);
    EXPECT_EQ(m.steps[1].ball_flag[5], BALL_RECEIVES);
    EXPECT_EQ(m.steps[1].ball_flag[9], BALL_NONE);
    EXPECT_EQ(m.steps[2].ball_holder, 5);
    EXPECT_EQ(m.steps[2].ball_flag[5], BALL_HAS);
    EXPECT_EQ(m.steps[3].ball_holder, 5);
    EXPECT_EQ(m.steps[3].action[5], MOVE_SHOOT);
    // The passer stands where he was; the mover keeps his set position.
    EXPECT_EQ(m.steps[1].x[2], m.steps[0].x[2]);
    EXPECT_EQ(m.steps[1].x[9], 110 + 9);
    EXPECT_EQ(m.steps[2].x[5], 120 + 5);
    // Waiting players follow the previous step, chained through the steps.
    EXPECT_EQ(m.steps[3].x[9], m.steps[1].x[9]);
    EXPECT_EQ(m.steps[3].x[2], m.steps[0].x[2]);
}

TEST(NormaliseMove, PassToHimselfOrNobodyBecomesWait) {
    TacticMove m = three_step_move();
    m.steps[1].action[2] = MOVE_PASS;
    m.steps[1].ball_flag[2] = BALL_RECEIVES;  // the passer is the first receiver
    m.steps[1].ball_flag[5] = BALL_RECEIVES;
    m.steps[2].action[2] = MOVE_PASS;  // no receiver at all
    normalise_move_steps(m);

    EXPECT_EQ(m.steps[1].action[2], MOVE_WAIT);
    EXPECT_EQ(m.steps[2].ball_holder, 2);  // the holder stays
    EXPECT_EQ(m.steps[2].action[2], MOVE_WAIT);
    EXPECT_EQ(m.steps[2].ball_flag[2], BALL_HAS);
    EXPECT_EQ(m.steps[3].ball_holder, 2);
}

TEST(NormaliseMove, ShootWithoutTheBallBecomesWaitAndFallsBack) {
    TacticMove m = three_step_move();
    m.steps[2].action[9] = MOVE_SHOOT;
    m.steps[2].action[7] = MOVE_SHOOT;  // not involved: never touched
    m.steps[2].x[7] = 999;
    normalise_move_steps(m);

    EXPECT_EQ(m.steps[2].action[9], MOVE_WAIT);
    EXPECT_EQ(m.steps[2].x[9], m.steps[1].x[9]);
    EXPECT_EQ(m.steps[2].y[9], m.steps[1].y[9]);
    EXPECT_EQ(m.steps[2].action[7], MOVE_SHOOT);
    EXPECT_EQ(m.steps[2].x[7], 999);
    // Step 0 is never changed.
    EXPECT_EQ(m.steps[0].x[2], 102);
}

TEST(TacticChecks, FileRecordsAreValidated) {
    Formation f = plain_formation();
    EXPECT_TRUE(is_valid_formation(f));
    Formation bad = f;
    bad.attackers = 3;  // 11 outfield players
    EXPECT_FALSE(is_valid_formation(bad));
    bad = f;
    bad.defenders = 0, bad.midfielders = 6;
    EXPECT_FALSE(is_valid_formation(bad));
    bad = f;
    bad.sets[33].position[10] = {500, 10};
    EXPECT_FALSE(is_valid_formation(bad));
    bad = f;
    std::memset(bad.name, 'A', sizeof bad.name);
    EXPECT_FALSE(is_valid_formation(bad));
    bad = f;
    bad.sets[3].position[4] = {-1, -1};  // no position is fine
    EXPECT_TRUE(is_valid_formation(bad));

    TacticMove m = three_step_move();
    m.steps[1].x[2] = BOARD_TOP_CORNER_FLAG.x;  // a corner taker on the flag
    m.steps[1].y[2] = BOARD_BOTTOM_CORNER_FLAG.y;
    EXPECT_TRUE(is_valid_tactic_move(m));
    struct Case {
        const char* what;
        void (*spoil)(TacticMove&);
    };
    const Case cases[] = {
        {"21 steps", [](TacticMove& t) { t.step_count = 21; }},
        {"holder 11", [](TacticMove& t) { t.steps[20].ball_holder = 11; }},
        {"set 34", [](TacticMove& t) { t.steps[4].position_set = 34; }},
        {"action 4", [](TacticMove& t) { t.steps[2].action[3] = 4; }},
        {"flag 3", [](TacticMove& t) { t.steps[2].ball_flag[3] = 3; }},
        {"involved 2", [](TacticMove& t) { t.involved[0] = 2; }},
        {"y 243", [](TacticMove& t) { t.steps[7].y[0] = 243; }},
        {"x -2", [](TacticMove& t) { t.steps[7].x[0] = -2; }},
        {"formation name", [](TacticMove& t) { std::memset(t.formation_name, 'x', 16); }},
    };
    for (const Case& c : cases) {
        TacticMove spoiled = m;
        c.spoil(spoiled);
        EXPECT_FALSE(is_valid_tactic_move(spoiled)) << c.what;
    }
}

}  // namespace
}  // namespace vlm2
