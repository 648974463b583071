// The tactics editor's rules on a small formation: the drops each set
// refuses, the line dividers, undo, trails, starting a move or set piece
// (refusals and first men), choosing the men involved, the dead ball, and
// stepping, appending, shooting and deleting steps.
#include "squad/tactics_board.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "common/fixed_text.h"
#include "setup/tactics_files.h"
#include "support/scratch_dir.h"

namespace vlm2 {
namespace {

// Every set alike: the goalkeeper in area 4, two men in area 5 besides the
// one nearest the centre spot, one alone in area 6, nobody in area 3.
constexpr BoardPosition LAYOUT[TEAM_PLAYERS] = {{10, 121},  {60, 40},   {60, 100},  {60, 140},  {60, 200}, {150, 40},
                                                {150, 100}, {150, 140}, {150, 200}, {250, 100}, {190, 121}};

// Each set gets the same LAYOUT, and the line counts 4, 4 and 2 add up to the ten outfield players
// the divider test expects. Tests lean on these coordinates by number, so a change to LAYOUT means
// going through the expected x and y values below.
Formation test_formation() {
    Formation f{};
    set_text(f.name, "Test Shape");
    f.file_number = 20;
    f.defenders = 4;
    f.midfielders = 4;
    f.attackers = 2;
    for (PositionSet& s : f.sets)
        for (int p = 0; p < TEAM_PLAYERS; ++p) s.position[p] = LAYOUT[p];
    // The defending set of area 5 differs, so a move shows which one it used.
    f.sets[SET_DEFENDING_AREA_0 + 5].position[6] = {120, 110};
    return f;
}

// The editor's functions work on two globals, formation_buffer and move_buffer, besides the
// TacticsEditor passed to them, so the fixture has to refill all three. Tests either read the
// board in e.x or the stored sets in formation_buffer; the two can differ until the shown set is
// stored.
class TacticsBoardTest : public ::testing::Test {
public:  // the step cases reach the fixture from their own functions
    // The buffers are filled first because undo_all_positions loads the board from
    // formation_buffer. StepEdgeCases calls this again by hand before each case, so anything a
    // test can alter must be reset here and not in a constructor.
    void SetUp() override {
        formation_buffer = test_formation();
        move_buffer = TacticMove{};
        e = TacticsEditor{};
        undo_all_positions(e);  // the kick-off set on show
    }
    // Sets the mode and situation directly and reloads the board from the buffer. Unlike
    // choose_situation it does not store the positions of the set being left, so a test that wants
    // its edits kept must change sets through choose_situation.
    void show(int mode, int situation) {
        e.mode = mode;
        e.situation = situation;
        undo_all_positions(e);
    }
    // A move from area 6 (its one man, 9) with 5 and 10 taken in.
    void move_with_three_men() {
        // Area 6 holds one man, so start_move takes player 9 as first man by itself and goes
        // straight to choosing the men involved. An area with several men would stop at
        // ENTRY_FIRST_MAN instead. At the end the editor stands on step 1 with 9 on the ball.
        show(EDITOR_ATTACK, 6);
        ASSERT_TRUE(start_move(e).empty());
        ASSERT_EQ(e.entry, ENTRY_MEN_INVOLVED);
        ASSERT_TRUE(toggle_involved(e, 5));
        ASSERT_TRUE(toggle_involved(e, 10));
        ASSERT_TRUE(end_men_involved(e).empty());
    }
    // The current step's holder passes to `to`.
    void pass_to(int to) {
        // The passer is not named: the action belongs to whoever holds the ball in the current
        // step, and action_player gives the receiver.
        ASSERT_TRUE(begin_pass(e));
        ASSERT_TRUE(action_player(e, to));
    }
    // The pending Move's player and where he goes.
    bool action_and_place(int player, int x, int y) { return action_player(e, player) && action_destination(e, x, y); }
    TacticsEditor e;
};

TEST_F(TacticsBoardTest, EachSetPieceSetRefusesItsForbiddenDrops) {
    struct Case {
        int set, player, x, y;
        bool allowed;
    };
    // The pairs pin the edges of each rule. Kicking off allows x 201 and refuses 202. Against a
    // kick-off (190, 121) is refused but (201, 30) is allowed, so y counts as well as x. At one's
    // own goal kick (40, 120) is refused to player 3 and allowed to the goalkeeper, while
    // open-play set 5 lets player 3 stand there.
    const Case cases[] = {
        {SET_TAKING_GOAL_KICK, 3, 40, 120, false},
        {SET_TAKING_GOAL_KICK, 0, 40, 120, true},
        {SET_TAKING_GOAL_KICK, 3, 80, 120, true},
        {SET_DEFENDING_PENALTY, 5, 74, 52, false},
        {SET_TAKING_PENALTY, 0, 340, 120, false},
        {SET_DEFENDING_GOAL_KICK, 9, 340, 191, true},
        {SET_DEFENDING_GOAL_KICK, 9, 329, 189, false},
        {SET_KICKING_OFF, 9, 202, 10, false},
        {SET_KICKING_OFF, 9, 201, 10, true},
        {SET_DEFENDING_KICK_OFF, 9, 190, 121, false},
        {SET_DEFENDING_KICK_OFF, 9, 150, 121, true},
        {SET_DEFENDING_KICK_OFF, 9, 201, 30, true},
        {5, 3, 40, 120, true},
        {5, 3, 402, 120, false},
    };
    // No two rows share set, player and x, so these three in the message are enough to find the
    // failing row.
    for (const Case& c : cases)
        EXPECT_EQ(drop_allowed(c.set, c.player, c.x, c.y), c.allowed) << c.set << " " << c.player << " " << c.x;
}

TEST_F(TacticsBoardTest, ARefusedDropKeepsThePlayerPickedUpAndThePositionsAsTheyWere) {
    show(EDITOR_ATTACK, SITUATION_GOAL_KICK);
    pick_up(e, 3);
    EXPECT_FALSE(drop_picked(e, 40, 120));
    // He is still in hand after the refusal, which is why the second drop needs no new pick_up.
    EXPECT_EQ(e.picked, 3);
    EXPECT_EQ(e.x[3], 60);
    EXPECT_FALSE(e.formation_changed);
    EXPECT_TRUE(drop_picked(e, 90, 120));
    EXPECT_EQ(e.picked, -1);
    EXPECT_EQ(e.x[3], 90);
    // The goalkeeper may stand in his own area.
    pick_up(e, 0);
    EXPECT_TRUE(drop_picked(e, 20, 120));
}

TEST_F(TacticsBoardTest, APlayerWithoutAPositionIsPickedOnlyFromHisListRow) {
    // Changed before show, since the board takes its positions from the buffer at that moment.
    formation_buffer.sets[5].position[3] = {NO_BOARD_POSITION, NO_BOARD_POSITION};
    show(EDITOR_ATTACK, 5);
    // Nobody else stands within reach of the board's corner.
    EXPECT_EQ(player_near(e, 0, 0), -1);
    pick_up(e, 3);  // his row of the list
    EXPECT_TRUE(drop_picked(e, 90, 120));
    // The drop gave him a place on the board, so from now on he can be found by position like the
    // others.
    EXPECT_EQ(player_near(e, 90, 120), 3);
}

TEST_F(TacticsBoardTest, UndoSwapsTheLastPickAndDoesNothingBeforeOne) {
    show(EDITOR_ATTACK, 5);
    // Nothing has been picked yet, so this must neither move a man nor mark the formation as
    // changed.
    undo_last_pick(e);
    EXPECT_EQ(e.x[6], 150);
    EXPECT_FALSE(e.formation_changed);
    pick_up(e, 6);
    ASSERT_TRUE(drop_picked(e, 170, 90));
    // Undo exchanges the current place with the one before the pick: 170 goes back to 150, and the
    // next call brings 170 again.
    undo_last_pick(e);
    EXPECT_EQ(e.x[6], 150);
    undo_last_pick(e);  // a second Undo redoes the move
    EXPECT_EQ(e.x[6], 170);
    // Another set forgets it: Undo there has no player.
    choose_situation(e, 4);
    undo_last_pick(e);
    // This 150 is area 4's own position from LAYOUT. Had the pick in area 5 been remembered, Undo
    // would have altered this set.
    EXPECT_EQ(e.x[6], 150);
    EXPECT_EQ(formation_buffer.sets[5].position[6].x, 170);  // stored as the set changed
}

TEST_F(TacticsBoardTest, DividersKeepEveryLineAndTenOutfieldPlayers) {
    // Divider 0 trades defenders against midfielders. From 4-4-2 the calls give 3-5-2, then 1-7-2,
    // then 7-1-2, where it is held by divider 1; divider 1 then moves towards the attackers and
    // leaves one.
    move_divider(e, 0, 4);  // 3-5-2
    EXPECT_EQ(formation_buffer.defenders, 3);
    EXPECT_EQ(formation_buffer.midfielders, 5);
    EXPECT_EQ(formation_buffer.attackers, 2);
    move_divider(e, 0, 0);  // at least one defender
    EXPECT_EQ(formation_buffer.defenders, 1);
    move_divider(e, 0, 12);  // stops above the other divider
    EXPECT_EQ(formation_buffer.midfielders, 1);
    move_divider(e, 1, 11);  // at least one attacker
    EXPECT_EQ(formation_buffer.attackers, 1);
    EXPECT_EQ(formation_buffer.defenders + formation_buffer.midfielders + formation_buffer.attackers, 10);
    EXPECT_TRUE(e.formation_changed);
}

TEST_F(TacticsBoardTest, PasteAppliesTheSetRulesAndPasteToAllFillsEverySet) {
    show(EDITOR_ATTACK, 9);
    // Written straight into the board, past the drop rules, so that the copy holds places some
    // sets do not allow.
    e.x[3] = 30;  // inside the own penalty area
    e.x[9] = 360;
    copy_positions(e);
    choose_situation(e, SITUATION_GOAL_KICK);
    paste_positions(e);
    // The copied 30 is too near the goal for an outfield player at a goal kick, so paste moves him
    // out to 75 rather than refusing the whole paste.
    EXPECT_EQ(e.x[3], 75);
    paste_to_all_sets(e);
    // Pasting to all starts from the copied positions and applies each set's own rule: player 9's
    // 360 stays in area 0 but becomes 201 for the kick-off, the furthest x that set allows.
    EXPECT_EQ(formation_buffer.sets[0].position[9].x, 360);
    EXPECT_EQ(formation_buffer.sets[SET_KICKING_OFF].position[9].x, 201);
    EXPECT_EQ(formation_buffer.sets[SET_TAKING_GOAL_KICK].position[3].x, 75);
}

TEST_F(TacticsBoardTest, PasteWithNothingCopiedChangesNothing) {
    const Formation before = formation_buffer;
    paste_positions(e);
    paste_to_all_sets(e);
    EXPECT_EQ(std::memcmp(&before, &formation_buffer, sizeof before), 0);
    EXPECT_FALSE(e.formation_changed);
}

TEST_F(TacticsBoardTest, ATwentyFirstTrailSetDropsTheOldest) {
    set_trails(e, true);
    for (int k = 0; k < 21; ++k) {
        // Set before the change of situation, because the trail records the positions being left
        // and the new set is then loaded over the board. The value k marks which change a trail
        // entry came from.
        e.x[1] = static_cast<int16_t>(k);
        // Alternating between areas 0 and 1 makes each call a real change of set.
        choose_situation(e, k % 2);
    }
    EXPECT_EQ(e.trail.count, TRAIL_SETS);
    // The 21 changes leave marks 0 to 20. Mark 0 has been dropped, so the oldest entry is 1 and
    // the newest 20, still in order.
    EXPECT_EQ(e.trail.sets[0].position[1].x, 1);
    EXPECT_EQ(e.trail.sets[TRAIL_SETS - 1].position[1].x, 20);
}

TEST_F(TacticsBoardTest, TabsKeepTheAreaAndFlipASetPiece) {
    show(EDITOR_ATTACK, SITUATION_TOP_CORNER);
    switch_formation_tab(e, EDITOR_DEFEND);
    // A set piece has a separate situation number for the defending side, while an open-play area
    // keeps its number and only the mode decides which set is shown.
    EXPECT_EQ(e.situation, SITUATION_TOP_CORNER + SITUATION_DEFENDING);
    EXPECT_EQ(shown_set(e), SET_DEFENDING_TOP_CORNER);
    show(EDITOR_ATTACK, 5);
    switch_formation_tab(e, EDITOR_DEFEND);
    EXPECT_EQ(shown_set(e), SET_DEFENDING_AREA_0 + 5);
    // Only the defending set of area 5 has player 6 at x 120, so this shows that the board was
    // reloaded and not just relabelled.
    EXPECT_EQ(e.x[6], 120);
}

TEST_F(TacticsBoardTest, AMoveIsRefusedWhereItCannotStart) {
    struct Case {
        int mode, situation;
        const char* text;
    };
    const Case cases[] = {
        {EDITOR_ATTACK, SITUATION_TOP_CORNER, "Use Set Piece for attacking corners"},
        {EDITOR_ATTACK, SITUATION_BOTTOM_CORNER, "Use Set Piece for attacking corners"},
        {EDITOR_ATTACK, SITUATION_PENALTY, "You cannot start a move from a penalty"},
        {EDITOR_DEFEND, SITUATION_TOP_CORNER + SITUATION_DEFENDING, "You can only start a move if you have the ball"},
        {EDITOR_DEFEND, SITUATION_KICK_OFF + SITUATION_DEFENDING, "You can only start a move if you have the ball"},
        {EDITOR_ATTACK, 3, "There are no players in this area"},
    };
    for (const Case& c : cases) {
        show(c.mode, c.situation);
        // Taken after show, so the comparison covers start_move alone: a refusal must leave the
        // move, the mode and the entry state untouched.
        const TacticMove before = move_buffer;
        EXPECT_EQ(start_move(e), c.text) << c.situation;
        EXPECT_EQ(e.mode, c.mode);
        EXPECT_EQ(e.entry, ENTRY_IDLE);
        EXPECT_EQ(std::memcmp(&before, &move_buffer, sizeof before), 0);
    }
}

TEST_F(TacticsBoardTest, TheFirstManIsChosenByTheStartingSituation) {
    show(EDITOR_ATTACK, SITUATION_GOAL_KICK);
    ASSERT_TRUE(start_move(e).empty());
    EXPECT_EQ(move_buffer.steps[0].ball_holder, 0);
    EXPECT_EQ(move_buffer.steps[0].position_set, SET_TAKING_GOAL_KICK);

    show(EDITOR_ATTACK, SITUATION_KICK_OFF);
    ASSERT_TRUE(start_move(e).empty());
    EXPECT_EQ(move_buffer.steps[0].ball_holder, 10);  // nearest the centre spot
    // steps[0] is the set-up and steps[1] the first step played. The taker is put on the ball in
    // both, so he does not shift between them.
    for (int k : {0, 1}) {
        EXPECT_EQ(move_buffer.steps[k].x[10], KICK_OFF_BALL_PLACE.x);
        EXPECT_EQ(move_buffer.steps[k].y[10], KICK_OFF_BALL_PLACE.y);
    }
    EXPECT_EQ(e.entry, ENTRY_MEN_INVOLVED);

    show(EDITOR_ATTACK, 6);
    ASSERT_TRUE(start_move(e).empty());
    EXPECT_EQ(move_buffer.steps[0].ball_holder, 9);
    // The first man counts as involved without being toggled.
    EXPECT_EQ(move_buffer.involved[9], 1);

    // Area 5 holds three men: the user picks, but only one of them.
    show(EDITOR_ATTACK, 5);
    ASSERT_TRUE(start_move(e).empty());
    EXPECT_EQ(e.entry, ENTRY_FIRST_MAN);
    // Player 9 stands in area 6, so he is refused, and the choice stays open for the next call.
    EXPECT_FALSE(choose_first_man(e, 9));
    EXPECT_TRUE(choose_first_man(e, 7));
    EXPECT_EQ(move_buffer.steps[0].ball_holder, 7);
}

TEST_F(TacticsBoardTest, AMoveFromDefendPosnSetsUpInThatAreasDefendingSet) {
    show(EDITOR_DEFEND, 5);
    ASSERT_TRUE(start_move(e).empty());
    EXPECT_EQ(move_buffer.steps[0].position_set, SET_DEFENDING_AREA_0 + 5);
    // Taken from the defending set, where x is 120; the attacking set of the same area would give
    // 150. The first step starts as a copy of the set-up.
    EXPECT_EQ(move_buffer.steps[0].x[6], 120);
    EXPECT_EQ(move_buffer.steps[1].x[6], 120);
}

TEST_F(TacticsBoardTest, OnePlayerInvolvedIsRefusedBackInAttackPosn) {
    show(EDITOR_ATTACK, 6);
    ASSERT_TRUE(start_move(e).empty());
    // Only the first man, 9, is in the move. The refusal abandons the entry altogether instead of
    // waiting for another man to be added.
    EXPECT_EQ(end_men_involved(e), "You must have more than one player\ninvolved in a move or set piece.");
    EXPECT_EQ(e.mode, EDITOR_ATTACK);
    EXPECT_EQ(e.entry, ENTRY_IDLE);
}

TEST_F(TacticsBoardTest, AFreeKickTakerBesideASpotNearTheEdgeStaysOnTheBoard) {
    show(EDITOR_ATTACK, 5);
    start_set_piece(e);
    ASSERT_EQ(e.entry, ENTRY_FREE_KICK_SPOT);
    // The taker stands 8 behind and 2 above the ball, which from (4, 1) would be (-4, -1). Both
    // are held at 0, since a place off the board would not belong to a valid move.
    set_free_kick_spot(e, 4, 1);
    EXPECT_EQ(move_buffer.steps[0].position_set, 0);
    ASSERT_TRUE(choose_first_man(e, 2));
    EXPECT_EQ(move_buffer.steps[0].x[2], 0);
    EXPECT_EQ(move_buffer.steps[0].y[2], 0);
    ASSERT_TRUE(toggle_involved(e, 5));
    // In a set piece a man taken in also has to be given a place, so this follows toggle_involved
    // before the choice of men is ended.
    place_new_man(e, 40, 30);
    ASSERT_TRUE(end_men_involved(e).empty());
    EXPECT_TRUE(is_valid_tactic_move(move_buffer));
    // An ordinary spot: 8 behind and 2 above.
    show(EDITOR_ATTACK, 5);
    start_set_piece(e);
    set_free_kick_spot(e, 250, 120);
    ASSERT_TRUE(choose_first_man(e, 2));
    EXPECT_EQ(move_buffer.steps[1].x[2], 242);
    EXPECT_EQ(move_buffer.steps[1].y[2], 118);
}

TEST_F(TacticsBoardTest, TheDeadBallOfTheFirstStepRefusesTheTakersMovesAndTheCornersShot) {
    show(EDITOR_ATTACK, SITUATION_TOP_CORNER);
    start_set_piece(e);
    ASSERT_EQ(e.entry, ENTRY_FIRST_MAN);
    ASSERT_TRUE(choose_first_man(e, 9));
    EXPECT_EQ(move_buffer.steps[1].x[9], BOARD_TOP_CORNER_FLAG.x);
    ASSERT_TRUE(toggle_involved(e, 6));
    EXPECT_EQ(e.placing, 6);
    place_new_man(e, 350, 110);
    ASSERT_TRUE(end_men_involved(e).empty());
    // The taker has the ball at the corner flag, and a dead ball in step 1 cannot be dribbled.
    EXPECT_FALSE(begin_dribble(e));
    ASSERT_TRUE(begin_move_action(e));
    // Refusing the taker also ends the pending Move and returns to ENTRY_STEPS, so
    // begin_move_action has to be called again before another man is chosen.
    EXPECT_FALSE(action_player(e, 9));
    EXPECT_EQ(e.entry, ENTRY_STEPS);
    EXPECT_FALSE(shoot(e, false));
    // Another man may move, and the taker may pass.
    ASSERT_TRUE(begin_move_action(e));
    ASSERT_TRUE(action_player(e, 6));
    ASSERT_TRUE(action_destination(e, 360, 100));
    pass_to(6);
    EXPECT_EQ(move_buffer.steps[1].action[9], MOVE_PASS);
    EXPECT_TRUE(is_valid_tactic_move(move_buffer));
}

TEST_F(TacticsBoardTest, StepEdgeCases) {
    struct Case {
        const char* name;
        std::function<void(TacticsBoardTest&)> run;
    };
    // The cases are plain lambdas and not members, so they reach the fixture through t. A failed
    // ASSERT inside one leaves that lambda only; the loop still runs the cases after it.
    const Case cases[] = {
        {"the forward arrow on step 20 does nothing",
         [](TacticsBoardTest& t) {
             while (move_buffer.step_count < MOVE_STEPS_MAX) step_forward(t.e);
             // Stepping forward from the last step appends a new one, so the loop ends with the
             // editor on the last step allowed.
             ASSERT_EQ(t.e.step, MOVE_STEPS_MAX);
             const TacticMove before = move_buffer;
             step_forward(t.e);
             EXPECT_EQ(t.e.step, MOVE_STEPS_MAX);
             EXPECT_EQ(std::memcmp(&before, &move_buffer, sizeof before), 0);
         }},
        {"the forward arrow after a shot in the last step does nothing",
         [](TacticsBoardTest& t) {
             // A shot ends the move, so there is nothing for an appended step to continue from and
             // the step count stays 1.
             ASSERT_TRUE(shoot(t.e, false));
             step_forward(t.e);
             EXPECT_EQ(move_buffer.step_count, 1);
             EXPECT_EQ(t.e.step, 1);
         }},
        {"deleting from step 1 leaves one step equal to the set-up",
         [](TacticsBoardTest& t) {
             ASSERT_TRUE(begin_move_action(t.e));
             ASSERT_TRUE(t.action_and_place(5, 200, 60));
             step_forward(t.e);
             step_forward(t.e);
             // The two steps forward made three steps. Deleting works from the step on show, so
             // going back to step 1 removes 2 and 3 and clears step 1, including player 5's run to
             // (200, 60).
             t.e.step = 1;
             delete_steps(t.e);
             EXPECT_EQ(move_buffer.step_count, 1);
             EXPECT_EQ(t.e.step, 1);
             const MoveStep& s0 = move_buffer.steps[0];
             const MoveStep& s1 = move_buffer.steps[1];
             EXPECT_EQ(std::memcmp(s0.x, s1.x, sizeof s0.x), 0);
             EXPECT_EQ(std::memcmp(s0.y, s1.y, sizeof s0.y), 0);
             for (uint8_t a : s1.action) EXPECT_EQ(a, MOVE_WAIT);
             EXPECT_EQ(s1.ball_holder, s0.ball_holder);
         }},
        {"the receiver of step 2's pass cannot be taken out",
         [](TacticsBoardTest& t) {
             step_forward(t.e);
             t.pass_to(10);
             // Two steps back lead from step 2 through step 1 to the set-up, where the men
             // involved can be chosen again.
             step_back(t.e);
             step_back(t.e);
             ASSERT_EQ(t.e.entry, ENTRY_MEN_INVOLVED);
             // Player 10 has no ball in step 1, but step 2 passes to him; the check must look
             // through the whole move.
             EXPECT_FALSE(toggle_involved(t.e, 10));
             EXPECT_EQ(move_buffer.involved[10], 1);
             EXPECT_TRUE(toggle_involved(t.e, 5));  // a man without the ball can go
             EXPECT_EQ(move_buffer.involved[5], 0);
         }},
        {"a shot before the last step cuts the later steps only when agreed",
         [](TacticsBoardTest& t) {
             step_forward(t.e);
             step_forward(t.e);
             t.e.step = 2;
             ASSERT_TRUE(shoot_needs_cut(t.e));
             // The second argument is the user's agreement to lose the later steps. Without it the
             // shot is refused and all three steps remain; with it the move ends at step 2.
             EXPECT_FALSE(shoot(t.e, false));
             EXPECT_EQ(move_buffer.step_count, 3);
             EXPECT_TRUE(shoot(t.e, true));
             EXPECT_EQ(move_buffer.step_count, 2);
             EXPECT_EQ(move_buffer.steps[2].action[move_buffer.steps[2].ball_holder], MOVE_SHOOT);
         }},
        {"a new step after a pass belongs to the receiver and his area",
         [](TacticsBoardTest& t) {
             t.pass_to(10);
             step_forward(t.e);
             EXPECT_EQ(move_buffer.steps[2].ball_holder, 10);
             // (190, 121) is where player 10 stands in LAYOUT, so the set follows the new holder
             // and not player 9 in area 6.
             EXPECT_EQ(move_buffer.steps[2].position_set, board_area(190, 121));
             for (uint8_t a : move_buffer.steps[2].action) EXPECT_EQ(a, MOVE_WAIT);
         }},
        {"undo restores the move before the last action",
         [](TacticsBoardTest& t) {
             t.pass_to(10);
             undo_step(t.e);
             // Both ends of the pass are checked: the passer's action and the receiver's ball
             // flag.
             EXPECT_EQ(move_buffer.steps[1].action[9], MOVE_WAIT);
             EXPECT_EQ(move_buffer.steps[1].ball_flag[10], BALL_NONE);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has run SetUp once for the whole test; running it again here keeps one
        // case's steps out of the next, as the buffers are globals.
        SetUp();
        move_with_three_men();
        c.run(*this);
    }
}

// Opening for a club whose formation file has gone: "4 4 2".
TEST(TacticsEditorOpening, AClubWhoseFormationFileIsGoneOpensOnTheDefault) {
    test::ScratchDir dir("tactics-open");
    Formation f = test_formation();
    set_text(f.name, "4 4 2");
    f.file_number = 0;
    // The file is the raw bytes of a Formation. The stream is a temporary, so it is closed and its
    // data written out by the end of this statement, before the editor looks for the file.
    std::ofstream(dir.path() / "vlme0000.for", std::ios::binary).write(reinterpret_cast<const char*>(&f), sizeof f);
    ScopedTacticsFolder folder(dir.path());
    reset_tactics_files();
    TacticsEditor e;
    // The only file in the scratch folder is named "4 4 2", so this name finds no match and the
    // default is loaded in its place.
    open_tactics_editor(e, "Gone Shape");
    EXPECT_EQ(text_of(formation_buffer.name), "4 4 2");
    EXPECT_EQ(e.situation, SITUATION_KICK_OFF);
    EXPECT_EQ(shown_set(e), SET_KICKING_OFF);
    // Opening shows the stored positions as they are: 250 is past the 201 limit that a drop or a
    // paste in the kick-off set would meet.
    EXPECT_EQ(e.x[9], 250);
    EXPECT_FALSE(e.formation_named);
    reset_tactics_files();
}

}  // namespace
}  // namespace vlm2
