// The prepared moves and set pieces in the match.
#include "match/engine/match_moves.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "match/engine/engine_common.h"
#include "match/engine/match_state.h"
#include "match/engine/match_tactics.h"
#include "match/engine/player_movement.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "setup/tactics_files.h"

namespace vlm2 {

namespace {

// Both limits apply to the larger of the ball's two axis spans. A span of 60 is still a short
// pass, 61 to 110 may be lofted, and 111 or more may go high.
constexpr int LONG_PASS_SPAN = 60;
constexpr int HIGH_PASS_SPAN = 110;

bool name_listed(const TacticsFileList& list, std::string_view name) {
    // An empty name never counts as listed, so drop_missing treats an empty place like a missing
    // file.
    if (name.empty()) return false;
    for (int k = 0; k < list.count; ++k)
        if (text_of(list.entries[k].name) == name) return true;
    return false;
}

// Drops the missing names of one list of five, the later ones moving up.
void drop_missing(char (&names)[PREPARED_MAX][16], const TacticsFileList& list) {
    for (int k = 0; k < PREPARED_MAX; ++k) {
        if (name_listed(list, text_of(names[k]))) continue;
        // The name moved into place k is not tested again in this pass, because k goes on. With A
        // and B both missing before C, the first pass drops A, moves B to place 0 and tests C
        // next; B goes only in the following pass.
        for (int j = k; j + 1 < PREPARED_MAX; ++j)
            std::copy(std::begin(names[j + 1]), std::end(names[j + 1]), names[j]);
        std::fill(std::begin(names[PREPARED_MAX - 1]), std::end(names[PREPARED_MAX - 1]), '\0');
    }
}

// Reads the listed record of this name into `destination`.
bool read_named(TacticsFileList& list, int (*set_slot)(), int (*read)(), std::string_view name,
                TacticMove& destination) {
    for (int k = 0; k < list.count; ++k) {
        if (text_of(list.entries[k].name) != name) continue;
        // The two callbacks take no arguments: the chosen entry is handed over through
        // list.current and the record comes back in move_buffer. The destination is written only
        // after a successful read.
        list.current = list.entries[k];
        set_slot();
        if (read() != 1) return false;
        destination = move_buffer;
        return true;
    }
    return false;
}

// Works in place, so it must run just once on each record read. A negative coordinate means the
// player has no place in that step and is left as it is; the others are capped one short of the
// pitch edge.
void scale_move_to_pitch(TacticMove& move) {
    for (MoveStep& step : move.steps)
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            if (step.x[p] >= 0)
                step.x[p] = static_cast<int16_t>(std::min(step.x[p] * PITCH_LENGTH / BOARD_LENGTH, PITCH_LENGTH - 1));
            if (step.y[p] >= 0)
                step.y[p] = static_cast<int16_t>(std::min(step.y[p] * PITCH_WIDTH / BOARD_WIDTH, PITCH_WIDTH - 1));
        }
}

// A record position in the match frame of the side: a side attacking x = 0 turns it round.
struct Point {
    int x, y;
};
// Both axes are mirrored, a half turn of the pitch, so (0, 0) becomes the opposite corner
// (PITCH_LENGTH, PITCH_WIDTH).
Point side_point(int side, int x, int y) {
    if (attacks_right(side)) return {x, y};
    return {PITCH_LENGTH - x, PITCH_WIDTH - y};
}
Point step_point(int side, const MoveStep& step, int entry) { return side_point(side, step.x[entry], step.y[entry]); }

// The clamps keep the lookup inside the arrays. Kind, side and index in match_state.running must
// be set before the call; end_move leaves them alone, so the last record can still be named
// afterwards.
const TacticMove& running_record() {
    const RunningMove& r = match_state.running;
    const SidePrepared& p = match_state.prepared[std::clamp(r.side, 0, 1)];
    const int index = std::clamp(r.index, 0, PREPARED_MAX - 1);
    return r.kind == 0 ? p.moves[index] : p.set_pieces[index];
}

// The step's target: the last involved entry that receives the ball, else its holder.
int target_entry(const TacticMove& move, int step) {
    const MoveStep& s = move.steps[step];
    // The holder is the fallback when nobody is marked to receive. Later entries overwrite earlier
    // ones: if entries 4 and 9 both receive, the result is 9.
    int target = s.ball_holder;
    for (int p = 0; p < TEAM_PLAYERS; ++p)
        if (move.involved[p] && s.ball_flag[p] == BALL_RECEIVES) target = p;
    return target;
}

// Finishing or abandoning the running move.
void end_move() {
    // The flags are cleared before the banner call because show_attempt_banner reads them. The
    // strip then goes blank unless a shot is still pending.
    MatchState& m = match_state;
    for (MatchPlayer& p : match_players) p.in_move = 0;
    m.move_running = 0;
    m.set_piece_running = 0;
    show_attempt_banner(0);
}

void kick_pass(int holder, int target, Point to) {
    MatchState& m = match_state;
    MatchPlayer& h = match_players[holder];
    MatchPlayer& b = match_ball;
    // A player already in some other action keeps it, and the ball's timer is then left alone too;
    // the pass itself goes ahead either way.
    if (h.action == ACTION_NONE) {
        h.action = ACTION_KICK;
        h.frame = 0;
        h.action_timer = 2;
        b.action_timer = 8;
    }
    h.mode = MODE_IN_FORMATION;
    // His target becomes his own position, so the passer stops where he kicked. step_reached_now
    // leaves him out of its check of places for this reason.
    set_move_target(h.x, h.y, h);
    m.last_passer = holder;
    b.mode = BALL_PASSED;
    // The receiver is named holder at once, while the ball is still travelling. The holder alone
    // therefore doesn't show that the pass arrived; the mode must be BALL_AT_FEET as well.
    b.holder = static_cast<int16_t>(target);
    b.last_holder = static_cast<int16_t>(target);
    set_move_target(std::clamp(to.x, 0, PITCH_LENGTH), std::clamp(to.y, 0, PITCH_WIDTH), b);
    b.base_speed = 0;
    const bool sounds = m.steps_per_frame <= 4;
    const int span = std::max(b.span_x, b.span_y);
    if (span > LONG_PASS_SPAN) {
        if (sounds) match_presentation().play_effect(EFFECT_HARD_BALL);
        // The draw is made whether or not sounds play, so the game speed does not alter the run of
        // random numbers. Draws of 31 to 99 raise the ball; for the rest kick_kind stays as it
        // was.
        const int draw = random_below(100);
        if (draw > 30) b.kick_kind = span <= HIGH_PASS_SPAN ? KICK_LOFTED : KICK_HIGH;
    } else if (sounds) {
        match_presentation().play_effect(EFFECT_NORMAL_BALL);
    }
    send_referee_to(b.target_x, b.target_y, REFEREE_OPEN_PLAY);
    m.challenge_cooldown = 5;
}

// Makes the next step current and carries out its holder's action: 255,
// 2 after a pass, 3 when the holder must shoot.
int begin_step() {
    MatchState& m = match_state;
    RunningMove& r = m.running;
    const TacticMove& move = running_record();
    // The step is advanced before it is read, so record 0 is only the set-up and is never carried
    // out here. With a step_count of 3, steps 1, 2 and 3 are played and the next call ends the
    // move.
    ++r.step;
    if (r.step > move.step_count || r.step >= MOVE_STEP_RECORDS) {
        end_move();
        return 255;
    }
    const MoveStep& step = move.steps[r.step];
    const int base = first_index(r.side);
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        if (!move.involved[p]) continue;
        MatchPlayer& player = match_players[base + p];
        const Point at = step_point(r.side, step, p);
        // The test uses the record's own x, because for a side attacking x = 0 the turn makes -1
        // into PITCH_LENGTH + 1, which no longer looks unset.
        if (step.x[p] >= 0) set_move_target(at.x, at.y, player);
    }
    const int holder_entry = std::min<int>(step.ball_holder, TEAM_PLAYERS - 1);
    int holder = base + holder_entry;
    // A set piece's restart is played by whoever the engine gave the ball to
    // when the restart was taken; if that is an opponent the set piece is off.
    if (m.set_piece_running && r.step == 1 && match_ball.holder >= 0) {
        if (side_of(match_ball.holder) != r.side) {
            end_move();
            return 255;
        }
        holder = match_ball.holder;
    }
    // These four fields are what the following step_move calls work from: whom to leave out after
    // a pass, and a fresh time limit for reaching this step.
    r.last_holder = holder;
    r.last_action = step.action[holder_entry];
    r.step_reached = 0;
    r.time_limit = MOVE_STEP_TIME;
    MatchPlayer& h = match_players[holder];
    switch (r.last_action) {
        case MOVE_WAIT:
            // Overrides the target the loop above may have given him, so a waiting holder stands
            // still.
            set_move_target(h.x, h.y, h);
            return 255;
        case MOVE_PASS: {
            const int target = target_entry(move, r.step);
            // The ball is aimed at the receiver's place in the record, not at where he stands now;
            // the loop above has already sent him there.
            kick_pass(holder, base + target, step_point(r.side, step, target));
            return 2;
        }
        case MOVE_SHOOT:
            // The move is still running at this point. The pending flag lets the banner keep its
            // name even after end_move has cleared move_running.
            m.move_shot_pending = 1;
            return 3;
        default:  // a dribble: the holder runs to his place with the ball
            return 255;
    }
}

// Tells whether the current step is complete: every involved player with a place is near it, and
// the target has the ball at his feet.
bool step_reached_now() {
    const MatchState& m = match_state;
    const RunningMove& r = m.running;
    const TacticMove& move = running_record();
    // During a set piece's set-up no places are checked; it counts as reached once the restart has
    // been taken and play is open.
    if (m.set_piece_running && r.step == 0) return m.state == PHASE_OPEN_PLAY;
    const MoveStep& step = move.steps[r.step];
    const int base = first_index(r.side);
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        if (!move.involved[p] || step.x[p] < 0) continue;
        if (r.last_action == MOVE_PASS && base + p == r.last_holder) continue;
        const MatchPlayer& player = match_players[base + p];
        const Point at = step_point(r.side, step, p);
        if (!points_close(player.x, player.y, at.x, at.y, MOVE_STEP_DISTANCE)) return false;
    }
    const int target = base + target_entry(move, r.step);
    return match_ball.holder == target && match_ball.mode == BALL_AT_FEET;
}

// Makes a record the running one and names it on the banner strip.
void begin_running(int side, int kind, int index, int time_limit, bool reached) {
    MatchState& m = match_state;
    RunningMove& r = m.running;
    // Side, kind and index come first because running_record below looks the record up through
    // them.
    r.side = side;
    r.kind = kind;
    r.index = index;
    r.step = 0;
    // A move starts as reached, since find_move_for_holder has already checked the set-up places,
    // so the first step_move goes straight to step 1. A set piece starts unreached and waits for
    // its restart.
    r.step_reached = reached ? 1 : 0;
    r.time_limit = time_limit;
    r.last_action = MOVE_WAIT;
    const TacticMove& move = running_record();
    r.last_holder = first_index(side) + std::min<int>(move.steps[0].ball_holder, TEAM_PLAYERS - 1);
    for (int p = 0; p < TEAM_PLAYERS; ++p)
        if (move.involved[p]) match_players[first_index(side) + p].in_move = 1;
    m.move_running = 1;
    m.set_piece_running = kind == 1 ? 1 : 0;
    show_attempt_banner(kind);
}

// Picks one fitting record at random and returns its index plus one, leaving 0 free for none. With
// candidates 0 and 3 and a pick of 1 the result is 4, while start_move and start_set_piece take
// the index 3.
int choose_candidate(const std::array<int, PREPARED_MAX>& candidates, int count) {
    if (count == 0) return 0;
    const int pick = random_below(count);
    return candidates[static_cast<std::size_t>(pick)] + 1;
}

}  // namespace

void validate_selected_moves() {
    list_move_files();
    list_set_piece_files();
    // Five passes, so that missing names in a row all go.
    for (int pass = 0; pass < PREPARED_MAX; ++pass)
        for (ManagerSlot& slot : manager_slots) {
            drop_missing(slot.moves, move_files);
            drop_missing(slot.set_pieces, set_piece_files);
        }
}

void load_prepared_moves(int home_club, int away_club) {
    MatchState& m = match_state;
    list_move_files();
    list_set_piece_files();
    // Only the file lists are refreshed once the clock has run; the records in
    // match_state.prepared stay untouched.
    if (m.minute != 0 || m.minute_steps != 0) return;
    const int club_index[2] = {home_club, away_club};
    for (int side = 0; side < 2; ++side) {
        SidePrepared& p = m.prepared[side];
        // Cleared before the club is looked at, so a side without a manager ends with no records
        // instead of those of an earlier match.
        p.move_count = p.set_piece_count = 0;
        const Club& club = clubs[club_index[side]];
        if (club.managed != 1) continue;
        const int manager = find_manager_of_club(club_index[side]);
        if (manager < 0) continue;
        ManagerSlot& slot = manager_slots[manager];
        for (int k = 0; k < PREPARED_MAX; ++k) {
            const std::string_view name = text_of(slot.moves[k]);
            // Stops at the first empty name, which relies on the names being packed to the front,
            // as drop_missing leaves them.
            if (name.empty()) break;
            // The count rises only after a successful read, so a record that fails to load leaves
            // no gap and the next one takes its place.
            if (read_named(move_files, &set_move_slot_name, &read_move_file, name, p.moves[p.move_count]))
                scale_move_to_pitch(p.moves[p.move_count++]);
        }
        for (int k = 0; k < PREPARED_MAX; ++k) {
            const std::string_view name = text_of(slot.set_pieces[k]);
            if (name.empty()) break;
            if (read_named(set_piece_files, &set_set_piece_slot_name, &read_set_piece_file, name,
                           p.set_pieces[p.set_piece_count]))
                scale_move_to_pitch(p.set_pieces[p.set_piece_count++]);
        }
    }
}

int PreparedMoves::find_move_for_holder() {
    const MatchState& m = match_state;
    if (m.move_running || m.set_piece_running) return 0;
    const int holder = match_ball.holder;
    if (holder < 0 || holder >= MATCH_PLAYERS) return 0;
    const int side = side_of(holder);
    const SidePrepared& p = m.prepared[side];
    std::array<int, PREPARED_MAX> candidates{};
    int count = 0;
    for (int k = 0; k < std::min(p.move_count, PREPARED_MAX); ++k) {
        const TacticMove& move = p.moves[static_cast<std::size_t>(k)];
        const MoveStep& set_up = move.steps[0];
        if (first_index(side) + set_up.ball_holder != holder) continue;
        bool placed = true;
        for (int e = 0; e < TEAM_PLAYERS && placed; ++e) {
            // Entry 0 need not be in place when he is the one holding the ball; any other holder
            // must be near his set-up place like the rest.
            if (!move.involved[e] || (e == 0 && set_up.ball_holder == 0)) continue;
            const MatchPlayer& player = match_players[first_index(side) + e];
            const Point at = step_point(side, set_up, e);
            placed = points_close(player.x, player.y, at.x, at.y, MOVE_START_DISTANCE) != 0;
        }
        if (placed) candidates[static_cast<std::size_t>(count++)] = k;
    }
    return choose_candidate(candidates, count);
}

int PreparedMoves::start_move(int move, int holder) {
    const MatchState& m = match_state;
    if (m.move_running || move < 0 || move >= PREPARED_MAX || holder < 0 || holder >= MATCH_PLAYERS) return 0;
    const int side = side_of(holder);
    if (move >= m.prepared[side].move_count) return 0;
    // The draw runs from 0 to 109 and must be below the holder's training factor. A factor of 80
    // starts the move on draws 0 to 79, 80 times in 110.
    const int draw = random_below(110);
    if (training_factor(TRAINING_MOVES, holder) <= draw) return 0;
    begin_running(side, 0, move, MOVE_STEP_TIME, true);
    return 1;
}

int PreparedMoves::step_move() {
    MatchState& m = match_state;
    if (!m.move_running) return 255;
    const int holder = match_ball.holder;
    // While nobody holds the ball the move waits, and its time limit does not run down.
    if (holder < 0) return 255;
    RunningMove& r = m.running;
    if (!r.step_reached) {
        if (step_reached_now()) {
            // The limit counts calls on which the step was not reached. From 300 it falls to 0
            // after 300 such calls, and the next one abandons the move.
            r.step_reached = 1;
        } else if (--r.time_limit < 0) {
            end_move();
            return 255;
        }
    }
    if (!r.step_reached) return 255;
    return begin_step();
}

int PreparedMoves::find_set_piece(int kind, int position_set, int side) {
    const MatchState& m = match_state;
    if (m.set_piece_running || side < 0 || side > 1) return 0;
    const SidePrepared& p = m.prepared[side];
    std::array<int, PREPARED_MAX> candidates{};
    int count = 0;
    // The radius goes by home or away, not by the direction of attack; the direction is dealt with
    // when step_point turns the spot.
    const int near = side == 0 ? HOME_FREE_KICK_DISTANCE : AWAY_FREE_KICK_DISTANCE;
    for (int k = 0; k < std::min(p.set_piece_count, PREPARED_MAX); ++k) {
        const TacticMove& piece = p.set_pieces[static_cast<std::size_t>(k)];
        const MoveStep& set_up = piece.steps[0];
        bool fits;
        if (kind == 0) {
            fits = set_up.position_set == position_set;
        } else {
            // A free-kick piece fits by where its holder stands in the set-up compared with the
            // ball. Corner pieces are ruled out even when their spot is close.
            const Point spot = step_point(side, set_up, std::min<int>(set_up.ball_holder, TEAM_PLAYERS - 1));
            fits = set_up.position_set != SET_TAKING_TOP_CORNER && set_up.position_set != SET_TAKING_BOTTOM_CORNER &&
                   points_close(match_ball.x, match_ball.y, spot.x, spot.y, near) != 0;
        }
        if (fits) candidates[static_cast<std::size_t>(count++)] = k;
    }
    return choose_candidate(candidates, count);
}

int PreparedMoves::start_set_piece(int piece, int kind, int side) {
    MatchState& m = match_state;
    if (m.move_running || side < 0 || side > 1 || piece < 0 || piece >= m.prepared[side].set_piece_count) return 0;
    const TacticMove& record = m.prepared[side].set_pieces[static_cast<std::size_t>(piece)];
    const MoveStep& set_up = record.steps[0];
    const int taker = first_index(side) + std::min<int>(set_up.ball_holder, TEAM_PLAYERS - 1);
    if (!is_on_pitch(match_players[taker])) return 0;
    const bool corner_piece =
        set_up.position_set == SET_TAKING_TOP_CORNER || set_up.position_set == SET_TAKING_BOTTOM_CORNER;
    if (corner_piece) {
        // Only corners depend on training; a free-kick piece that gets this far always starts. An
        // equal draw passes here, so a factor of 80 succeeds on draws 0 to 80, 81 times in 110.
        const int draw = random_below(110);
        if (draw > training_factor(TRAINING_SET_PIECES, taker)) return 0;
    }
    (void)kind;
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        if (!record.involved[p] || set_up.x[p] < 0) continue;
        const Point at = step_point(side, set_up, p);
        set_move_target(at.x, at.y, match_players[first_index(side) + p]);
    }
    m.set_piece_taker = taker;
    begin_running(side, 1, piece, SET_PIECE_SET_UP_TIME, false);
    return 1;
}

bool PreparedMoves::is_next_move_holder(int index) {
    const MatchState& m = match_state;
    if (!m.move_running) return false;
    const RunningMove& r = m.running;
    const TacticMove& move = running_record();
    // Looks at the current step while it is still being reached, and at the one after it once
    // reached. At step 2 that means the target of step 2, then of step 3, never going past the
    // last step.
    const int next = std::min<int>(r.step + (r.step_reached ? 1 : 0), move.step_count);
    return first_index(r.side) + target_entry(move, std::min(next, MOVE_STEP_RECORDS - 1)) == index;
}

namespace {
// The object has no fields of its own: the loaded records and the running step live in
// match_state, which every hook reads.
PreparedMoves moves_of_the_match;
}  // namespace

// The engine's move hooks are the match's own moves from the start.
constinit Seam<MatchMoveHooks> match_move_hooks_seam{moves_of_the_match};

PreparedMoves& prepared_moves() { return moves_of_the_match; }

void show_attempt_banner(int kind) {
    const MatchState& m = match_state;
    // The record is named while a move runs or its shot is pending, and only with the banner
    // switch on; otherwise an empty text restores the strip.
    if ((!m.move_running && !m.move_shot_pending) || !m.banner_switch) {
        match_presentation().show_move_banner({});
        return;
    }
    std::string text = "Attempting ";
    text += text_of(running_record().name);
    text += kind == 0 ? " Move" : " Set Piece";
    match_presentation().show_move_banner(text);
}

}  // namespace vlm2
