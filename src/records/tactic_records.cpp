// The writer rules of tactic records and the checks of records from files.
#include "records/tactic_records.h"

#include <cstring>

namespace vlm2 {

// Holds the tactics editor's two working records and keeps tactic records consistent. The
// set-piece rules push positions out of areas where players may not stand, both in a formation's
// stored sets and in the caller's working positions. Normalising a move takes the actions and
// receivers the user chose and derives from them who holds the ball and where each involved player
// ends each step. The validity checks change nothing and only report whether a record's fields are
// in range. The overloads without a record argument work on the shared buffers.
Formation formation_buffer{};
TacticMove move_buffer{};

namespace {

// Entries a set-piece rule applies to: everybody, or everybody but the keeper.
int first_entry_of_rule(int set) { return set == SET_TAKING_GOAL_KICK || set == SET_DEFENDING_PENALTY ? 1 : 0; }

// These are the same six sets as in RULED_SETS and in the switch of apply_set_piece_rule; a new
// rule has to be entered in all three.
bool has_set_piece_rule(int set) {
    switch (set) {
        case SET_TAKING_GOAL_KICK:
        case SET_KICKING_OFF:
        case SET_TAKING_PENALTY:
        case SET_DEFENDING_GOAL_KICK:
        case SET_DEFENDING_KICK_OFF:
        case SET_DEFENDING_PENALTY:
            return true;
        default:
            return false;
    }
}

// The rule of one set for one position; only x ever changes.
void apply_set_piece_rule(int set, int16_t& x, int16_t y) {
    switch (set) {
        case SET_TAKING_GOAL_KICK:
        case SET_DEFENDING_PENALTY:
            // The own area is x < 75, so 75 is the nearest x outside it; likewise 328 below is the
            // nearest outside the opponents' area, which is x > 328.
            if (in_own_penalty_area(x, y)) x = 75;
            break;
        case SET_TAKING_PENALTY:
        case SET_DEFENDING_GOAL_KICK:
            if (in_opponents_penalty_area(x, y)) x = 328;
            break;
        case SET_KICKING_OFF:
        case SET_DEFENDING_KICK_OFF:
            // The clamp to the halfway line must come before the circle test: a player at x 300, y
            // 121 is outside the circle, but the clamp puts him on its centre, and only then does
            // the test move him to 165.
            if (x > BOARD_CENTRE_X) x = BOARD_CENTRE_X;
            if (set == SET_DEFENDING_KICK_OFF && in_centre_circle(x, y)) x = 165;
            break;
        default:
            break;
    }
}

// The search is limited to the field's 16 bytes, so a name that fills them all without a NUL is
// reported and not read past.
bool is_terminated(const char (&field)[16]) { return std::memchr(field, '\0', sizeof field) != nullptr; }

}  // namespace

void enforce_set_piece_positions(Formation& formation, int16_t (&x)[TEAM_PLAYERS], int16_t (&y)[TEAM_PLAYERS],
                                 int set) {
    static constexpr int RULED_SETS[] = {SET_TAKING_GOAL_KICK,    SET_DEFENDING_PENALTY, SET_TAKING_PENALTY,
                                         SET_DEFENDING_GOAL_KICK, SET_KICKING_OFF,       SET_DEFENDING_KICK_OFF};
    // All six stored sets are corrected on every call, whichever set is being edited; `set`
    // decides only whether the working positions are corrected too.
    for (int s : RULED_SETS) {
        PositionSet& ps = formation.sets[s];
        for (int e = first_entry_of_rule(s); e < TEAM_PLAYERS; ++e)
            apply_set_piece_rule(s, ps.position[e].x, ps.position[e].y);
    }
    if (!has_set_piece_rule(set)) return;
    for (int e = first_entry_of_rule(set); e < TEAM_PLAYERS; ++e) apply_set_piece_rule(set, x[e], y[e]);
}

void enforce_set_piece_positions(int16_t (&x)[TEAM_PLAYERS], int16_t (&y)[TEAM_PLAYERS], int set) {
    enforce_set_piece_positions(formation_buffer, x, y, set);
}

void normalise_move_steps(TacticMove& move) {
    // A record from outside may claim more steps than it holds.
    const int count = move.step_count <= MOVE_STEPS_MAX ? move.step_count : MOVE_STEPS_MAX;
    if (count < 1) return;

    // Only the first played step's holder is taken from the record, with entry 0 in place of one
    // out of range. Later holders follow from the passes.
    int holder = move.steps[1].ball_holder < TEAM_PLAYERS ? move.steps[1].ball_holder : 0;
    for (int i = 1; i <= count; ++i) {
        MoveStep& step = move.steps[i];
        step.ball_holder = static_cast<uint8_t>(holder);
        if (step.action[holder] == MOVE_PASS) {
            int receiver = -1;
            // The receiver is read from the old flags before they are rewritten below. If several
            // involved players are marked, the lowest entry wins and the others lose the mark.
            for (int p = 0; p < TEAM_PLAYERS; ++p) {
                if (move.involved[p] && step.ball_flag[p] == BALL_RECEIVES) {
                    receiver = p;
                    break;
                }
            }
            if (receiver == holder) {
                step.action[holder] = MOVE_WAIT;
            } else {
                for (int p = 0; p < TEAM_PLAYERS; ++p) {
                    if (!move.involved[p]) continue;
                    step.ball_flag[p] = p == holder ? BALL_HAS : p == receiver ? BALL_RECEIVES : BALL_NONE;
                }
                // A pass with no involved receiver becomes a wait, and the ball stays with the
                // same holder for the next step.
                if (receiver < 0)
                    step.action[holder] = MOVE_WAIT;
                else
                    holder = receiver;  // he has the ball from the next step on
            }
        } else {
            for (int p = 0; p < TEAM_PLAYERS; ++p)
                if (move.involved[p]) step.ball_flag[p] = p == holder ? BALL_HAS : BALL_NONE;
        }
    }

    // A second pass, because it needs the final ball flags. Steps go in ascending order so that
    // each copies positions already settled: a player who moves in step 1 and waits in steps 2 and
    // 3 stays where step 1 left him.
    for (int j = 1; j <= count; ++j) {
        MoveStep& step = move.steps[j];
        const MoveStep& before = move.steps[j - 1];
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            if (!move.involved[p]) continue;
            switch (step.action[p]) {
                // Only a move keeps the end position stored in its own step; the other actions
                // leave the player where the step before ended.
                case MOVE_MOVE:
                    break;
                case MOVE_PASS:
                case MOVE_SHOOT:
                    step.x[p] = before.x[p];
                    step.y[p] = before.y[p];
                    // Passing or shooting needs the ball, so anyone else's becomes a wait.
                    if (step.ball_flag[p] != BALL_HAS) step.action[p] = MOVE_WAIT;
                    break;
                default:
                    step.x[p] = before.x[p];
                    step.y[p] = before.y[p];
                    break;
            }
        }
    }
}

void normalise_move_steps() { normalise_move_steps(move_buffer); }

bool is_valid_formation(const Formation& formation) {
    if (!is_terminated(formation.name)) return false;
    const int d = formation.defenders, m = formation.midfielders, a = formation.attackers;
    // The keeper is not counted in the lines: 4, 4 and 2 make the required 10, while 4, 4 and 3
    // are refused.
    if (d < 1 || m < 1 || a < 1 || d + m + a != TEAM_PLAYERS - 1) return false;
    for (const PositionSet& set : formation.sets)
        for (const BoardPosition& p : set.position)
            if (!is_board_position(p.x, p.y)) return false;
    return true;
}

bool is_valid_tactic_move(const TacticMove& move) {
    if (!is_terminated(move.name) || !is_terminated(move.formation_name)) return false;
    if (move.step_count > MOVE_STEPS_MAX) return false;
    for (uint8_t flag : move.involved)
        if (flag > 1) return false;
    // Every step record is checked, including those beyond step_count, so stale values in unplayed
    // steps also make a move invalid.
    for (const MoveStep& step : move.steps) {
        if (step.ball_holder >= TEAM_PLAYERS || step.position_set >= POSITION_SETS) return false;
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            if (!is_board_position(step.x[p], step.y[p])) return false;
            if (step.action[p] > MOVE_SHOOT || step.ball_flag[p] > BALL_RECEIVES) return false;
        }
    }
    return true;
}

}  // namespace vlm2
