// The prepared moves in the match: loading the manager's chosen moves and
// set pieces from the data kit's files, when a move may start (its men near
// their set-up places, the "Moves" training level), which set piece a
// corner takes, a move played to its shot, and set pieces attempted in a
// whole match.
#include "match/engine/match_moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "editions/edition.h"
#include "match_fixture.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "setup/tactics_files.h"

namespace vlm2 {
namespace {

using test::MatchFixture;

// Drives prepared moves and set pieces through match_move_hooks(): a find call tells whether one
// fits, a start call sets it running, and step_move(), alone or inside the engine's steps, carries
// it on. All but the first test build small records by hand and put them straight into
// match_state.prepared[0]; the first fills that from files. The fixture makes club 0 the managed
// club at full training levels and puts the shared manager data back afterwards. BannerLog sits in
// the presentation seam and keeps the banner texts in order.
class BannerLog final : public MatchPresentation {
public:
    void show_move_banner(std::string_view text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
};

// Value-initialising leaves zeros, but zero counts as a real place (the loading test takes only a
// negative x as no place), so each entry in each step record is marked unplaced until put() gives
// it coordinates.
TacticMove blank_record(const char* name) {
    TacticMove t{};
    set_text(t.name, name);
    for (MoveStep& s : t.steps)
        for (int p = 0; p < TEAM_PLAYERS; ++p) s.x[p] = s.y[p] = NO_BOARD_POSITION;
    return t;
}

void put(MoveStep& s, int entry, int x, int y) {
    s.x[entry] = static_cast<int16_t>(x);
    s.y[entry] = static_cast<int16_t>(y);
}

class MatchMovesTest : public MatchFixture {
protected:
    // The base set-up comes first, so the saved values are those it leaves. The whole slot is
    // copied before set_level() writes into it, so restoring the slot also restores both training
    // levels.
    void SetUp() override {
        MatchFixture::SetUp();
        saved_managed_ = clubs[0].managed;
        saved_slot_ = manager_slots[0];
        saved_count_ = manager_count;
        clubs[0].managed = 1;
        manager_slots[0].club = 0;
        manager_count = 1;
        set_level(TRAINING_MOVES, 100);
        set_level(TRAINING_SET_PIECES, 100);
    }
    void TearDown() override {
        clubs[0].managed = saved_managed_;
        manager_slots[0] = saved_slot_;
        manager_count = saved_count_;
        MatchFixture::TearDown();
    }
    static void set_level(int kind, int level) { manager_slots[0].training_levels[kind] = static_cast<uint8_t>(level); }

    // Entry 9 passes to 10, who shoots; both start where they stand.
    static TacticMove pass_and_shoot() {
        TacticMove t = blank_record("Overlap");
        // steps[0] is the set-up and is not counted, so a count of 2 goes with three filled
        // records, 0 to 2.
        t.step_count = 2;
        t.involved[9] = t.involved[10] = 1;
        const MatchPlayer& a = match_players[9];
        const MatchPlayer& b = match_players[10];
        t.steps[0].ball_holder = 9;
        put(t.steps[0], 9, a.x, a.y);
        put(t.steps[0], 10, b.x, b.y);
        t.steps[1].ball_holder = 9;
        t.steps[1].action[9] = MOVE_PASS;
        t.steps[1].ball_flag[10] = BALL_RECEIVES;
        put(t.steps[1], 9, a.x, a.y);
        // Entry 10 has 40 units to run towards x = 640 during the pass, so the step cannot be
        // complete as soon as the ball is kicked.
        put(t.steps[1], 10, b.x + 40, b.y);
        t.steps[2].ball_holder = 10;
        t.steps[2].action[10] = MOVE_SHOOT;
        put(t.steps[2], 9, a.x, a.y);
        put(t.steps[2], 10, b.x + 40, b.y);
        return t;
    }
    // Stores a copy as side 0's only move without going through the loader, so nothing is scaled:
    // the record must already hold pitch coordinates.
    static void select_move(const TacticMove& t) {
        match_state.prepared[0].moves[0] = t;
        match_state.prepared[0].move_count = 1;
    }

    BannerLog banners;
    // Declared after banners because it refers to it: members are built in order and destroyed in
    // reverse, so the seam is gone before the log is.
    ScopedSeam<MatchPresentation> banner_seam{match_presentation_seam, banners};

private:
    uint8_t saved_managed_ = 0;
    ManagerSlot saved_slot_{};
    int saved_count_ = 0;
};

// The tactics files the data kit writes, read through the folder services
// for the length of one test.
class DataKitTactics {
public:
    DataKitTactics() {
        const char* build = std::getenv("VLM2_BUILD_DIR");
        folder_ = std::filesystem::path(build ? build : ".") / "game" / std::string(1, EDITION_LETTER);
        tactics_ = std::make_unique<ScopedTacticsFolder>(folder_);
    }
    // tactics_ is reset by hand because members are otherwise destroyed after this body, which
    // would leave the scoped folder in place while reset_tactics_files() runs.
    ~DataKitTactics() {
        tactics_.reset();
        reset_tactics_files();
    }
    DataKitTactics(const DataKitTactics&) = delete;
    DataKitTactics& operator=(const DataKitTactics&) = delete;
    bool present() const { return std::filesystem::exists(folder_ / "vlme0000.mov"); }
    // The record of the named move as its file holds it.
    static TacticMove move_file(std::string_view name) {
        // Makes the entry with the wanted name current, then reads it into the shared move_buffer
        // and returns a copy. If the slot name or the read fails, the search goes on with the next
        // entry.
        list_move_files();
        for (int k = 0; k < move_files.count; ++k) {
            if (text_of(move_files.entries[k].name) != name) continue;
            move_files.current = move_files.entries[k];
            if (set_move_slot_name() == 1 && read_move_file() == 1) return move_buffer;
        }
        // A fatal assertion needs a function returning void, so the failure is recorded and the
        // caller goes on with a zeroed record.
        ADD_FAILURE() << "no move file " << name;
        return {};
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<ScopedTacticsFolder> tactics_;
};

TEST_F(MatchMovesTest, TheManagersChoicesLoadFromTheDataKitsFilesScaledToThePitch) {
    const DataKitTactics files;
    ASSERT_TRUE(files.present()) << "no data kit output";
    ManagerSlot& slot = manager_slots[0];
    for (auto* names : {&slot.moves, &slot.set_pieces})
        for (auto& name : *names) std::fill(std::begin(name), std::end(name), '\0');
    // A name without a file is passed over; the names after it still load.
    set_text(slot.moves[0], "Solo Run");
    set_text(slot.moves[1], "No Such Move");
    set_text(slot.moves[2], "One Two");
    set_text(slot.set_pieces[0], "Edge Of Box");
    set_text(slot.set_pieces[1], "Near Post Top");
    match_state.minute = match_state.minute_steps = 0;
    // Wrong counts on the computer side, so that the zeros expected later must come from the load.
    match_state.prepared[1].move_count = match_state.prepared[1].set_piece_count = 3;
    load_prepared_moves(0, 1);

    const SidePrepared& own = match_state.prepared[0];
    // Three names were given and one has no file. The list closes up, so One Two, third in the
    // slot, is at index 1.
    ASSERT_EQ(own.move_count, 2);
    EXPECT_EQ(text_of(own.moves[0].name), "Solo Run");
    EXPECT_EQ(text_of(own.moves[1].name), "One Two");
    ASSERT_EQ(own.set_piece_count, 2);
    EXPECT_EQ(text_of(own.set_pieces[0].name), "Edge Of Box");
    EXPECT_EQ(text_of(own.set_pieces[1].name), "Near Post Top");
    // The computer club's side has none.
    EXPECT_EQ(match_state.prepared[1].move_count, 0);
    EXPECT_EQ(match_state.prepared[1].set_piece_count, 0);

    // Every place of the file's record on the match pitch, the rest as the file has it.
    const TacticMove file = DataKitTactics::move_file("One Two");
    const TacticMove& loaded = own.moves[1];
    EXPECT_EQ(loaded.step_count, file.step_count);
    for (int k = 0; k < MOVE_STEP_RECORDS; ++k)
        for (int e = 0; e < TEAM_PLAYERS; ++e) {
            SCOPED_TRACE(testing::Message() << "step " << k << " entry " << e);
            const MoveStep& from = file.steps[k];
            const MoveStep& to = loaded.steps[k];
            EXPECT_EQ(to.ball_holder, from.ball_holder);
            EXPECT_EQ(to.action[e], from.action[e]);
            // A negative x marks an unplaced entry. It must come through unchanged, since scaling
            // could turn the marker into some other number.
            if (from.x[e] < 0) {
                EXPECT_EQ(to.x[e], from.x[e]);
                EXPECT_EQ(to.y[e], from.y[e]);
                continue;
            }
            // Multiplying before dividing keeps the precision in whole numbers. A place at
            // BOARD_LENGTH itself would scale to PITCH_LENGTH and is held at PITCH_LENGTH - 1; y
            // follows the same rule.
            EXPECT_EQ(to.x[e], std::min(from.x[e] * PITCH_LENGTH / BOARD_LENGTH, PITCH_LENGTH - 1));
            EXPECT_EQ(to.y[e], std::min(from.y[e] * PITCH_WIDTH / BOARD_WIDTH, PITCH_WIDTH - 1));
        }

    // The loaded Solo Run is the move of its man on the ball at his set-up place.
    const MoveStep& set_up = own.moves[0].steps[0];
    const int holder = set_up.ball_holder;
    place(holder, set_up.x[holder], set_up.y[holder]);
    give_ball(holder);
    EXPECT_EQ(match_move_hooks().find_move_for_holder(), 1);

    // Once the clock has started a reload keeps what the kick-off loaded.
    set_text(slot.moves[0], "Long Ball");
    match_state.minute = 10;
    // own is a reference to the live data, so the checks after the reload see its result: the slot
    // now names Long Ball, yet Solo Run is still there.
    load_prepared_moves(0, 1);
    EXPECT_EQ(own.move_count, 2);
    EXPECT_EQ(text_of(own.moves[0].name), "Solo Run");
}

TEST_F(MatchMovesTest, AMoveIsACandidateOnlyWithItsMenWithin47UnitsOfTheirPlaces) {
    const TacticMove t = pass_and_shoot();
    select_move(t);
    const int x = t.steps[0].x[10], y = t.steps[0].y[10];
    for (const int d : {0, 47, 48, -47, -48}) {
        for (const bool along_y : {false, true}) {
            SCOPED_TRACE(testing::Message() << d << (along_y ? " on y" : " on x"));
            // Moves entry 10 off his place by d on one axis at a time, while entry 9 stays on his.
            // At 47 the move is found, at 48 it is not, in either direction.
            place(10, along_y ? x : x + d, along_y ? y + d : y);
            give_ball(9);
            EXPECT_EQ(match_move_hooks().find_move_for_holder(), std::abs(d) < 48 ? 1 : 0);
        }
    }
    // Somebody else on the ball: not this move's first man.
    place(10, x, y);
    // Entry 10 is exactly on his place again, so the holder is the only thing wrong: steps[0]
    // wants the ball with entry 9.
    give_ball(10);
    EXPECT_EQ(match_move_hooks().find_move_for_holder(), 0);
}

TEST_F(MatchMovesTest, TheMovesLevelDecidesWhetherAMoveIsTried) {
    select_move(pass_and_shoot());
    for (const int level : {0, 100}) {
        set_level(TRAINING_MOVES, level);
        int started = 0;
        for (int k = 0; k < 200; ++k) {
            match_state.move_running = 0;
            started += match_move_hooks().start_move(0, 9);
        }
        // At level 100, even draws out of 110 would start about 200 * 100 / 110 = 181 moves;
        // asking for more than 160 leaves room for chance.
        if (level == 0)
            EXPECT_EQ(started, 0);
        else
            EXPECT_GT(started, 160);  // 100 beats every draw below 100 of 110
    }
    // Level 100 runs last, so these checks look at the state left by its final try. Entry 5 is not
    // marked as involved in the record and must stay out of the move.
    ASSERT_EQ(match_state.move_running, 1);
    EXPECT_EQ(banners.texts.back(), "Attempting Overlap Move");
    EXPECT_EQ(match_players[9].in_move, 1);
    EXPECT_EQ(match_players[5].in_move, 0);
}

TEST_F(MatchMovesTest, ACornerPieceIsChosenOnlyForItsOwnCorner) {
    TacticMove bottom = blank_record("Near Post");
    bottom.steps[0].position_set = SET_TAKING_BOTTOM_CORNER;
    bottom.steps[0].ball_holder = 7;
    bottom.involved[7] = 1;
    put(bottom.steps[0], 7, 636, 396);
    match_state.prepared[0].set_pieces[0] = bottom;
    match_state.prepared[0].set_piece_count = 1;
    EXPECT_EQ(match_move_hooks().find_set_piece(0, SET_TAKING_TOP_CORNER, 0), 0);
    EXPECT_EQ(match_move_hooks().find_set_piece(0, SET_TAKING_BOTTOM_CORNER, 0), 1);
    EXPECT_EQ(match_move_hooks().find_set_piece(0, SET_TAKING_BOTTOM_CORNER, 1), 0);  // the other side has none
    ASSERT_EQ(match_move_hooks().start_set_piece(0, 0, 0), 1);
    EXPECT_EQ(match_state.set_piece_taker, 7);
    EXPECT_EQ(match_state.set_piece_running, 1);
    EXPECT_EQ(banners.texts.back(), "Attempting Near Post Set Piece");
}

TEST_F(MatchMovesTest, AMovesPassIsTakenByItsReceiverAndTheMoveEndsInItsShot) {
    const TacticMove t = pass_and_shoot();
    select_move(t);
    place(11, 630, 200);  // the opposing goalkeeper in his goal, out of the pass's way
    give_ball(9);
    ASSERT_EQ(match_move_hooks().start_move(0, 9), 1);
    MatchMoveHooks& hooks = match_move_hooks();
    EXPECT_EQ(hooks.step_move(), 2);  // the pass to entry 10
    EXPECT_EQ(match_ball.mode, BALL_PASSED);
    EXPECT_EQ(match_state.last_passer, 9);
    EXPECT_TRUE(hooks.is_next_move_holder(10));
    // Not there yet: the step waits.
    EXPECT_EQ(hooks.step_move(), 255);
    // The engine plays on: entry 10 runs to his place, takes the ball there
    // at his feet and, the step reached, shoots; then the move is over.
    const int shots_before = match_state.shots_on_target[0] + match_state.shots_off_target[0];
    bool received = false;
    std::vector<std::string> while_running;
    for (int k = 0; k < 2 * MOVE_STEP_TIME && match_state.move_running; ++k) {
        run_engine_step();
        // Counts only while the move runs, so a ball that reaches entry 10 after the move has
        // ended is no proof.
        if (match_state.move_running && match_ball.mode == BALL_AT_FEET && match_ball.holder == 10) received = true;
        // The last copy is taken before the step that ends the move, so it still ends with the
        // attempt banner when the live log has gone on to an empty text.
        if (match_state.move_running) while_running = banners.texts;
    }
    EXPECT_TRUE(received);
    EXPECT_EQ(match_state.move_running, 0);
    EXPECT_EQ(match_players[10].in_move, 0);
    EXPECT_EQ(match_state.shots_on_target[0] + match_state.shots_off_target[0], shots_before + 1);
    EXPECT_EQ(match_state.last_shooter, 10);
    EXPECT_EQ(match_state.move_shot_pending, 0);
    EXPECT_EQ(banners.texts.back(), "");  // the banner goes with the shot
    ASSERT_FALSE(while_running.empty());
    EXPECT_EQ(while_running.back(), "Attempting Overlap Move");
}

TEST_F(MatchMovesTest, ASetPiecesFirstPassIsPlayedByThePlayerOnTheBall) {
    TacticMove t = blank_record("Near Post");
    t.step_count = 2;
    t.steps[0].position_set = SET_TAKING_TOP_CORNER;
    t.steps[0].ball_holder = 7;
    t.involved[7] = t.involved[9] = 1;
    put(t.steps[0], 7, 636, 4);
    put(t.steps[0], 9, 560, 200);
    t.steps[1].ball_holder = 7;
    t.steps[1].action[7] = MOVE_PASS;
    t.steps[1].ball_flag[9] = BALL_RECEIVES;
    put(t.steps[1], 7, 636, 4);
    put(t.steps[1], 9, 570, 200);
    t.steps[2].ball_holder = 9;
    t.steps[2].action[9] = MOVE_SHOOT;
    put(t.steps[2], 9, 570, 200);
    match_state.prepared[0].set_pieces[0] = t;
    match_state.prepared[0].set_piece_count = 1;
    // The engine gave the corner to entry 6 (the nearest to the ball), or to an opponent.
    for (const int on_ball : {6, 11 + 4}) {
        SCOPED_TRACE(on_ball);
        ASSERT_EQ(match_move_hooks().start_set_piece(0, 0, 0), 1);
        match_state.state = PHASE_OPEN_PLAY;
        // Cleared so that a passer found afterwards comes from this step; it also lets the
        // opponent's case prove that no pass was made.
        match_state.last_passer = -1;
        give_ball(on_ball);
        if (on_ball < 11) {
            EXPECT_EQ(match_move_hooks().step_move(), 2);
            // The record has entry 7 passing, but the pass is credited to 6, who really has the
            // ball.
            EXPECT_EQ(match_state.last_passer, on_ball);
            EXPECT_EQ(match_players[on_ball].action, ACTION_KICK);
            EXPECT_EQ(match_ball.mode, BALL_PASSED);
            EXPECT_EQ(match_ball.holder, 9);
            EXPECT_EQ(match_state.move_running, 1);
            match_state.move_running = match_state.set_piece_running = 0;
            match_players[on_ball].action = ACTION_NONE;
        } else {
            // The same 255 as for a step that waits; move_running, now 0, tells that the
            // opponent's possession ended the piece.
            EXPECT_EQ(match_move_hooks().step_move(), 255);
            EXPECT_EQ(match_state.move_running, 0);
            EXPECT_EQ(match_state.last_passer, -1);
            EXPECT_EQ(match_ball.mode, BALL_AT_FEET);
        }
    }
}

TEST_F(MatchMovesTest, AMoveThatCannotReachItsStepIsAbandoned) {
    const TacticMove t = pass_and_shoot();
    select_move(t);
    give_ball(9);
    ASSERT_EQ(match_move_hooks().start_move(0, 9), 1);
    ASSERT_EQ(match_move_hooks().step_move(), 2);
    // Only step_move() is called, not the engine, so nobody runs and entry 10 stays 40 units
    // short. The loop allows MOVE_STEP_TIME + 1 calls for the step's time to run out.
    for (int k = 0; k <= MOVE_STEP_TIME && match_state.move_running; ++k) match_move_hooks().step_move();
    EXPECT_EQ(match_state.move_running, 0);
}

TEST_F(MatchMovesTest, CornerSetPiecesAreAttemptedInAWholeMatch) {
    // One piece for each corner, in the side's own attacking frame.
    for (const int set : {SET_TAKING_TOP_CORNER, SET_TAKING_BOTTOM_CORNER}) {
        TacticMove t = blank_record(set == SET_TAKING_TOP_CORNER ? "Top" : "Bottom");
        const int y = set == SET_TAKING_TOP_CORNER ? 4 : 396;
        t.step_count = 1;
        t.steps[0].position_set = static_cast<uint8_t>(set);
        t.steps[0].ball_holder = 7;
        t.involved[7] = t.involved[9] = 1;
        put(t.steps[0], 7, 636, y);
        put(t.steps[0], 9, 560, 200);
        t.steps[1].ball_holder = 7;
        t.steps[1].action[7] = MOVE_PASS;
        t.steps[1].ball_flag[9] = BALL_RECEIVES;
        put(t.steps[1], 7, 636, y);
        put(t.steps[1], 9, 570, 200);
        MatchState& m = match_state;
        m.prepared[0].set_pieces[static_cast<std::size_t>(m.prepared[0].set_piece_count++)] = t;
    }
    ASSERT_TRUE(play_match_periods(200000));
    int attempts = 0;
    for (const std::string& text : banners.texts) attempts += text.find(" Set Piece") != std::string::npos;
    // Two truths are compared: no attempt without a corner, and at least one if there was a
    // corner, since each corner has its piece. The next line allows at most one attempt per
    // corner.
    EXPECT_EQ(attempts > 0, match_state.corners[0] > 0);
    EXPECT_LE(attempts, match_state.corners[0]);
}

}  // namespace
}  // namespace vlm2
