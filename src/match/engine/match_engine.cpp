// The engine's state machine, the engine step of a frame, and the set-up
// of a match and its periods.
#include "match/engine/match_engine.h"

#include <algorithm>

#include "club/training.h"
#include "match/engine/engine_common.h"
#include "match/engine/match_clock.h"
#include "match/engine/match_hooks.h"
#include "match/engine/match_tactics.h"
#include "match/engine/player_form.h"
#include "match/engine/player_movement.h"
#include "match/engine/shooting_and_passing.h"
#include "match/engine/team_shape.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "records/tactic_records.h"
#include "season/match_stats.h"

namespace vlm2 {

namespace {

// Plays a match one engine step at a time, as a state machine whose phase is held in the global
// match state. `start_match` fills both sides from their squads, `start_period` lines them up, and
// `run_engine_step` then counts down waits, steps the current phase and moves ball, officials and
// players. In open play the ball's mode chooses the handler. A stoppage sets the taker, the shapes
// and the ball, then waits before play resumes. The handlers share the global state, ball and
// players, so their order within a step matters.
constexpr int CHASE_STEPS = 200;

// Stands in for a squad place that holds nobody: he never takes the pitch.
Player absent_player{};

MatchState& ms() { return match_state; }
MatchPlayer& ball() { return match_ball; }

void effect(int e) { match_presentation().play_effect(e); }

// The running flags are read before they are zeroed, so the banner is taken down only when a move
// or set piece was on.
void clear_move_banner() {
    MatchState& m = ms();
    for (MatchPlayer& p : match_players) p.in_move = 0;
    if (m.move_running || m.set_piece_running) match_presentation().clear_move_banner();
    m.move_running = 0;
    m.set_piece_running = 0;
}

// The hooks number moves from 1 when finding them and from 0 when starting them, hence the - 1.
// True means that the move has started, and `kick_off` then leaves the holder's run to it.
bool try_prepared_move(int holder) {
    MatchMoveHooks& hooks = match_move_hooks();
    const int move = hooks.find_move_for_holder();
    return move > 0 && hooks.start_move(move - 1, holder) == 1;
}

// A stoppage opens the bench when a manager asked for it or a computer
// side has an injured player to replace.
void open_bench_if_asked(MatchState& m) {
    if (m.substitution_requested || m.bench_request[0] || m.bench_request[1]) m.substitutions_open = 1;
}

// Stops at the ends instead of wrapping: 255 plus 1 stays 255.
uint8_t add_to_byte(uint8_t value, int change) { return static_cast<uint8_t>(std::clamp(value + change, 0, 255)); }
// As for bytes; the change may be negative, as when an appearance is taken back.
int16_t add_to_word(int16_t value, int change) {
    return static_cast<int16_t>(std::clamp(value + change, -32768, 32767));
}

// Stays below `STAT_TOTAL`, because callers count the total separately and would otherwise count
// it twice.
int stat_column() { return std::clamp<int>(today_competition_column, 0, STAT_TOTAL - 1); }

void ball_on_ground() {
    ball().kick_kind = KICK_GROUND;
    ball().height = 1;
}

// The target is set along with the position, so the ball does not carry on towards the place it
// was last played to.
void place_ball(int x, int y) {
    MatchPlayer& b = ball();
    b.x = static_cast<int16_t>(x);
    b.y = static_cast<int16_t>(y);
    set_move_target(x, y, b);
}

// The new holder's hold time and run (open play, a won or reached ball).
void set_hold_and_run(int index) {
    MatchPlayer& p = match_players[index];
    const Player& r = player_of(index);
    // From 3 to 42 steps before the changes below.
    int hold = 3 + random_below(40);
    // Three characters hold the ball longer: 10 by a half two times in three, 11 by a third and 12
    // by a sixth, each of these one time in two.
    switch (r.character) {
        case 10:
            if (random_below(3) != 0) hold = hold * 3 / 2;
            break;
        case 11:
            if (random_below(2) == 0) hold = hold * 4 / 3;
            break;
        case 12:
            if (random_below(2) == 0) hold = hold * 7 / 6;
            break;
        default:
            break;
    }
    // The draw runs from 0 to 119, so the lower the ball control, the more often the hold grows by
    // half. A hold of 20 for character 10 can become 30, then 45 here, and 22 if his side plays
    // defensively.
    if (r.skill(SKILL_BALL_CONTROL) < random_below(120)) hold = hold * 3 / 2;
    const int side = side_of(index);
    if (team_style_of(side) == STYLE_DEFENSIVE) hold /= 2;
    p.hold_time = static_cast<int16_t>(hold);
    int y = p.y;
    // Half the time the run drifts up to 35 units sideways, kept 3 units inside the touchlines.
    if (random_below(2) == 0) {
        const int shift = random_below(70) - 35;
        y = std::clamp(y + shift, 3, 397);
    }
    set_move_target(attacked_goal_x(side), y, p);
    // The referee heads for a point as many units ahead of the holder as the hold has steps,
    // limited to the pitch.
    send_referee_to(std::clamp(p.x + forward_sign(side) * hold, 0, PITCH_LENGTH), p.y, REFEREE_OPEN_PLAY);
}

// Sends one opponent to close the holder down. He is sent even if a prepared move starts, and he
// is remembered so that `release_closing_player` can return him to formation.
void choose_closing_player(int holder, int nearest, bool allow_move) {
    MatchState& m = ms();
    const MatchPlayer& h = match_players[holder];
    const int closer = choose_side_player(1 - side_of(holder), h.x, h.y, nearest, CHOOSE_NOT_FAR_AHEAD);
    if (allow_move) try_prepared_move(holder);
    // With nobody suitable the holder is left alone and `closing_player` stays as it was.
    if (closer < 0 || !is_on_pitch(match_players[closer])) return;
    MatchPlayer& c = match_players[closer];
    c.mode = MODE_CLOSING;
    c.decision_timer = 0;
    m.closing_player = closer;
}

void start_loose_ball_chase() {
    MatchState& m = ms();
    MatchPlayer& b = ball();
    // The choice is made from both sides, so a loose ball can change hands.
    const int chaser = pick_near_ball_player(b.x, b.y, 1);
    b.mode = BALL_LOOSE;
    // While the ball is loose, `holder` is the man running to it, not one who has it. `ball_loose`
    // depends on this.
    b.holder = b.last_holder = static_cast<int16_t>(chaser);
    MatchPlayer& c = match_players[chaser];
    c.mode = MODE_CHASING;
    // If he has not arrived when this runs out, `ball_loose` starts a new chase.
    m.chase_countdown = CHASE_STEPS;
    set_move_target(b.x, b.y, c);
    ball_on_ground();
    m.penalty = 0;
    // A running move survives only if the chaser is the man it expects next.
    if (m.move_running && !match_move_hooks().is_next_move_holder(chaser)) clear_move_banner();
}

// Treats a catch as a restart: both sides take up goal-kick shapes and the play waits while the
// goalkeeper holds the ball, even when it came to him in open play.
void keeper_takes_ball(int keeper) {
    MatchState& m = ms();
    MatchPlayer& k = match_players[keeper];
    const int side = side_of(keeper);
    adjust_rating(keeper, 1);
    m.keeper_distribution = 1;
    m.penalty = 0;
    set_formation_targets(side, SET_TAKING_GOAL_KICK);
    set_formation_targets(1 - side, SET_DEFENDING_GOAL_KICK);
    k.mode = MODE_ON_BALL;
    k.hold_time = 0;
    set_move_target(k.x, k.y, k);
    face_point(keeper, CENTRE_X, CENTRE_Y);
    k.decision_timer = -1;
    // A wait of 20 to 69 steps. `restart_wait` acts when the count reads 20, so usually the
    // goalkeeper gets rid of the ball well before 0.
    m.restart_countdown = 20 + random_below(50);
    ball().mode = BALL_AT_FEET;
    ball().holder = ball().last_holder = static_cast<int16_t>(keeper);
    m.previous_state = m.state;
    m.state = PHASE_RESTART_WAIT;
    send_referee_to(CENTRE_X, CENTRE_Y, REFEREE_AT_POINT);
}

// C5: a player takes the ball.
void new_holder() {
    MatchPlayer& b = ball();
    const int h = b.holder;
    // A goalkeeper takes the ball without the test of distance that outfield players must pass
    // below.
    if (h >= 0 && is_goalkeeper_index(h)) {
        keeper_takes_ball(h);
        return;
    }
    // No holder, or one who is not at the ball, turns it into a loose ball that someone has to run
    // for.
    if (h < 0 || !points_close(match_players[h].x, match_players[h].y, b.x, b.y, 4)) {
        start_loose_ball_chase();
        return;
    }
    MatchPlayer& p = match_players[h];
    adjust_rating(h, 1);
    b.mode = BALL_AT_FEET;
    b.speed = 2;
    b.last_holder = static_cast<int16_t>(h);
    p.speed = p.base_speed;
    p.mode = MODE_ON_BALL;
    // One time in five the player may act on inspiration: he shoots or passes at once, with no
    // hold and no opponent sent. A skill of 55 wins against a draw of 0 to 109 half the time, so
    // about one time in ten overall.
    if (random_below(5) == 3) {
        const int draw = random_below(110);
        if (draw < skill_of(h, SKILL_INSPIRATION)) {
            if (wants_to_shoot())
                take_shot();
            else
                play_pass();
            return;
        }
    }
    set_hold_and_run(h);
    choose_closing_player(h, 4, true);
}

void ball_at_feet() {
    MatchState& m = ms();
    MatchPlayer& b = ball();
    const int h = b.holder;
    if (h < 0) {
        start_loose_ball_chase();
        return;
    }
    // Possession is counted in engine steps, and a shoot-out leaves it alone.
    if (!m.shoot_out) ++m.possession[side_of(h)];
    MatchPlayer& p = match_players[h];
    --p.hold_time;
    if (challenge_ball(CHALLENGE_AT_FEET)) {
        new_holder();
        return;
    }
    // The phase or the holder may have changed during the challenge. What follows is for the same
    // holder in open play.
    if (m.state != PHASE_OPEN_PLAY || b.holder != h) return;
    // A running move decides for itself when the ball is played, so the holder's own choices are
    // skipped.
    if (m.move_running) return;
    if (m.last_restart == PHASE_GOAL_KICK && try_prepared_move(h)) return;
    // A penalty or a shoot-out kick is struck without waiting for the hold to end.
    if (m.penalty || m.shoot_out || wants_to_shoot()) {
        take_shot();
        return;
    }
    // He runs on while hold time is left and the ball is 5 units or more from both goal lines. At
    // x 637 he must pass even with time in hand.
    if (p.hold_time > 0 && b.x >= 5 && b.x <= 635) {
        m.restart_in_progress = 0;
        return;
    }
    play_pass();
}

// The count of steps against the longer of the two spans ends a flight that never lands exactly on
// its target.
bool flight_goes_on(const MatchPlayer& b) { return !on_target(b) && b.line_steps < std::max(b.span_x, b.span_y); }

// A move's pass is taken by its receiver once the ball has come to rest
// at his step's place and he stands within 8 units of it: the ball is at his
// feet, as a loose ball is for the man of a running move, so that the move
// can go on to its next step. Until he is there the ball lies where it was
// played to, open to the opponents' challenges.
void receive_move_pass() {
    MatchPlayer& b = ball();
    // Returning early leaves the ball in its passed mode, so the test is made again on the next
    // step.
    if (flight_goes_on(b)) return;
    const int r = b.holder;
    if (r < 0 || r >= MATCH_PLAYERS) return;
    MatchPlayer& p = match_players[r];
    if (!is_on_pitch(p) || !points_close(p.x, p.y, b.x, b.y, 2)) return;
    b.mode = BALL_AT_FEET;
    b.speed = 2;
    b.last_holder = static_cast<int16_t>(r);
    ball_on_ground();
    p.mode = MODE_ON_BALL;
    p.speed = p.base_speed;
}

void ball_passed() {
    MatchState& m = ms();
    MatchPlayer& b = ball();
    // The ball has left the man who was being closed down, so the opponent goes back to formation.
    release_closing_player();
    if (challenge_ball(CHALLENGE_IN_FLIGHT)) {
        new_holder();
        return;
    }
    // The challenge may have changed the ball's mode without giving a new holder, and then the
    // pass is over.
    if (b.mode != BALL_PASSED) return;
    // In a running move the ball waits for its receiver and does not go through `new_holder`,
    // which could turn it into a chase.
    if (m.move_running) {
        receive_move_pass();
        return;
    }
    if (flight_goes_on(b)) return;
    // Draws 16 to 19 of 20 put the outfield receiver off by a step, one time in five. A
    // goalkeeper, or a pass with no receiver, goes straight on.
    if (b.holder >= 0 && !is_goalkeeper_index(b.holder) && random_below(20) > 15) return;
    new_holder();
}

void ball_shot() {
    MatchPlayer& b = ball();
    release_closing_player();
    if (challenge_ball(CHALLENGE_IN_FLIGHT)) {
        new_holder();
        return;
    }
    if (flight_goes_on(b)) return;
    // A shot that has run its course belongs to nobody, so a man near the ball is sent after it.
    start_loose_ball_chase();
}

void ball_loose() {
    MatchState& m = ms();
    MatchPlayer& b = ball();
    release_closing_player();
    const int c = b.holder;
    if (c < 0) {
        start_loose_ball_chase();
        return;
    }
    // Counts down on each step of the chase. At 0 the chaser is given up and the branch at the end
    // starts afresh.
    if (--m.chase_countdown > 0) {
        MatchPlayer& p = match_players[c];
        // A chaser whose line is used up counts as arrived, even if he stopped short of the ball.
        if (!points_close(p.x, p.y, b.x, b.y, 2) && !line_used_up(p)) return;
        // Inside a move the man just gets the ball. No hold, run or closing opponent is set, as
        // the move gives the next order.
        if (m.move_running) {
            b.mode = BALL_AT_FEET;
            p.mode = MODE_ON_BALL;
            return;
        }
        if (is_goalkeeper_index(c)) {
            keeper_takes_ball(c);
            return;
        }
        b.mode = BALL_AT_FEET;
        b.speed = 2;
        p.mode = MODE_ON_BALL;
        set_hold_and_run(c);
        choose_closing_player(c, 2, false);
        ball_on_ground();
        return;
    }
    // The modes are reset before a new chase, so the man who failed does not stay in chasing mode.
    reset_player_modes();
    match_presentation().clear_move_banner();
    start_loose_ball_chase();
}

void kick_off() {
    MatchState& m = ms();
    MatchPlayer& b = ball();
    clear_move_banner();
    const int side = m.kick_off_side;
    const int t = choose_side_player(side, b.x, b.y, 1, CHOOSE_RANDOM_NEAR);
    MatchPlayer& p = match_players[t];
    b.holder = b.last_holder = static_cast<int16_t>(t);
    b.mode = BALL_AT_FEET;
    b.speed = 2;
    p.mode = MODE_ON_BALL;
    // Without a prepared move the taker holds the ball for 0 to 29 steps and runs at the goal;
    // with one, the move steers him.
    if (!try_prepared_move(t)) {
        p.hold_time = static_cast<int16_t>(random_below(30));
        set_move_target(attacked_goal_x(side), p.y, p);
        send_referee_to(std::clamp(p.x + forward_sign(side) * p.hold_time, 0, PITCH_LENGTH), p.y, REFEREE_OPEN_PLAY);
    }
    effect(EFFECT_KICK_OFF_WHISTLE);
    // From here `run_engine_step` advances the clock in steps without a countdown. The bench
    // closes at the same moment.
    m.clock_running = 1;
    m.substitutions_open = 0;
    m.state = PHASE_OPEN_PLAY;
    release_closing_player();
    m.officials_timer = 3;
    m.free_kick_set_up = 0;
}

// The common start of throw-ins, goal kicks and corners. It is called before a taker is chosen,
// because it resets the players' modes.
void begin_restart() {
    MatchState& m = ms();
    // Forgotten so that a pass from before the stoppage does not count as an assist in
    // `score_goal`.
    m.last_passer = -1;
    // Otherwise a later goal from open play would mark the last penalty in the list as scored.
    m.set_piece_goal_pending = 0;
    open_bench_if_asked(m);
    release_closing_player();
    reset_player_modes();
    match_presentation().clear_move_banner();
    m.free_kick_set_up = 0;
}

// Must be asked before the taker is written to `last_holder`. A ball nobody has held counts as
// side 0's, so side 1 gets it.
int side_not_last_touching() { return 1 - (ball().last_holder >= 0 ? side_of(ball().last_holder) : 0); }

// Scatters 3-6 players of each side in formation mode around the ball.
void scatter_for_throw_in() {
    const MatchPlayer& b = ball();
    for (int side = 0; side < 2; ++side) {
        // These are draws, not different men: a player drawn twice just gets a second target.
        const int draws = 3 + random_below(4);
        for (int d = 0; d < draws; ++d) {
            // A draw that meets a player in another mode is made again,
            // a bounded number of times.
            for (int attempt = 0; attempt < 40; ++attempt) {
                // Slots 1 to 10, so the goalkeeper stays in place.
                const int slot = random_below(10) + 1;
                MatchPlayer& p = match_players[first_index(side) + slot];
                if (p.mode != MODE_IN_FORMATION || !is_on_pitch(p)) continue;
                const int rx = random_below(200);
                const int ry = random_below(200);
                // Up to 100 units from the ball each way. A spot outside the pitch is mirrored
                // back in: x -30 becomes 30, and at a length of 640 x 670 becomes 610.
                int x = b.x + rx - 100, y = b.y + ry - 100;
                if (x < 0) x = -x;
                if (x > PITCH_LENGTH) x = 2 * PITCH_LENGTH - x;
                if (y < 0) y = -y;
                if (y > PITCH_WIDTH) y = 2 * PITCH_WIDTH - y;
                set_move_target(x, y, p);
                break;
            }
        }
    }
}

void throw_in() {
    MatchState& m = ms();
    MatchPlayer& b = ball();
    begin_restart();
    m.last_restart = PHASE_THROW_IN;
    m.restart_in_progress = 1;
    // The ball is put exactly on the touchline it went over, and the linesman is chosen from that.
    b.y = static_cast<int16_t>(b.y > 199 ? PITCH_WIDTH : 0);
    const int side = side_not_last_touching();
    const int taker = choose_side_player(side, b.x, b.y, 1, CHOOSE_OUTFIELD_NEAR);
    // 50 units up the pitch for the throwing side. `restart_wait` keeps this aim because the
    // `throw_in` flag is set; for other outfield takers it aims at the goal.
    m.restart_aim_x = std::clamp(b.x + 50 * forward_sign(side), 0, PITCH_LENGTH);
    m.restart_aim_y = CENTRE_Y;
    signal_linesman(b.y == 0 ? 0 : 1, side);
    MatchPlayer& t = match_players[taker];
    // Naming the holder now lets `restart_wait` begin play as soon as he reaches the ball. Until
    // then the ball's mode is loose.
    b.holder = b.last_holder = static_cast<int16_t>(taker);
    t.mode = MODE_ON_BALL;
    t.hold_time = 0;
    b.mode = BALL_LOOSE;
    m.restart_countdown = 150;
    m.chase_countdown = SET_PIECE_CHASE;
    m.previous_state = PHASE_THROW_IN;
    m.state = PHASE_RESTART_WAIT;
    set_move_target(b.x, b.y, t);
    send_referee_to(b.x, b.y, REFEREE_THROW_IN);
    place_ball(b.x, b.y);
    b.kick_kind = KICK_LOFTED;
    m.shape_refresh = 1;
    // The shape gives the players their places first and the scatter then moves some of them. The
    // other way round the scatter would be overwritten.
    update_team_shape();
    scatter_for_throw_in();
    m.restart_pass = m.throw_in = m.thrown_ball = 1;
}

void goal_kick() {
    MatchState& m = ms();
    MatchPlayer& b = ball();
    begin_restart();
    m.last_restart = PHASE_GOAL_KICK;
    if (b.last_holder >= 0) match_players[b.last_holder].mode = MODE_IN_FORMATION;
    const int side = side_not_last_touching();
    int taker = first_index(side);
    // A side whose goalkeeper has been sent off takes it with an outfield player.
    if (!is_on_pitch(match_players[taker])) taker = choose_side_player(side, b.x, b.y, 1, CHOOSE_OUTFIELD_NEAR);
    MatchPlayer& k = match_players[taker];
    b.holder = b.last_holder = static_cast<int16_t>(taker);
    k.hold_time = 0;
    set_formation_targets(side, SET_TAKING_GOAL_KICK);
    set_formation_targets(1 - side, SET_DEFENDING_GOAL_KICK);
    m.restart_countdown = 150;
    b.mode = BALL_AT_FEET;
    k.mode = MODE_ON_BALL;
    // The taker goes to the goal-kick spot on the side where the ball went out: nearer end by x,
    // upper or lower by y.
    set_move_target(b.x > CENTRE_X ? GOAL_KICK_RIGHT_X : GOAL_KICK_LEFT_X,
                    b.y > 199 ? GOAL_KICK_BOTTOM_Y : GOAL_KICK_TOP_Y, k);
    ball_on_ground();
    m.restart_aim_x = CENTRE_X;
    m.restart_aim_y = CENTRE_Y;
    m.previous_state = PHASE_GOAL_KICK;
    m.state = PHASE_RESTART_WAIT;
    send_referee_to(CENTRE_X, CENTRE_Y, REFEREE_AT_POINT);
    signal_referee();
}

// The best passing skill among the slots given, counting only men on the pitch. The first one wins
// a tie, and -1 means that nobody qualifies.
int highest_passer(int side, int first_slot, int last_slot, bool need_pace) {
    int best = -1, best_ps = -1;
    for (int s = first_slot; s <= last_slot && s < TEAM_PLAYERS; ++s) {
        const int i = first_index(side) + s;
        if (!is_on_pitch(match_players[i])) continue;
        // A pace of 40 is still too slow; it takes 41 or more.
        if (need_pace && skill_of(i, SKILL_PACE) <= 40) continue;
        const int ps = skill_of(i, SKILL_PASSING);
        if (ps > best_ps) best = i, best_ps = ps;
    }
    return best;
}

void corner() {
    MatchState& m = ms();
    MatchPlayer& b = ball();
    begin_restart();
    m.last_restart = PHASE_CORNER;
    m.offside_pause = 270;
    const bool right_end = b.x > CENTRE_X;
    const bool top = right_end ? b.y < 200 : b.y < 201;
    place_ball(right_end ? PITCH_LENGTH : 0, top ? 0 : PITCH_WIDTH);
    // Read here, before the holder is cleared below and a new one is named.
    const int side = side_not_last_touching();
    // Top and bottom in each side's own attacking frame.
    const bool top_for_taker = attacks_right(side) == top;
    // The sides attack opposite ways, so this is the reverse of the taker's answer. At the right
    // end, a top corner for the side attacking right is a bottom corner in the defenders' frame.
    const bool top_for_defence = attacks_right(1 - side) == top;
    const int set = top_for_taker ? SET_TAKING_TOP_CORNER : SET_TAKING_BOTTOM_CORNER;
    set_formation_targets(side, set);
    set_formation_targets(1 - side, top_for_defence ? SET_DEFENDING_TOP_CORNER : SET_DEFENDING_BOTTOM_CORNER);
    ++m.corners[side];
    MatchMoveHooks& hooks = match_move_hooks();
    const int piece = hooks.find_set_piece(0, set, side);
    int taker = -1;
    // A set piece that starts has chosen its own taker and his place, so he is sent to the ball
    // only in the other branch.
    if (piece > 0 && hooks.start_set_piece(piece - 1, 0, side) == 1) {
        taker = m.set_piece_taker;
    } else {
        // The choice widens step by step: the named taker, the best passer with pace, the best
        // passer at all, then a man near the ball. This way a side short of players still finds
        // someone.
        taker = corner_taker(first_index(side));
        if (taker < 0) taker = highest_passer(side, 1, TEAM_PLAYERS - 1, true);
        if (taker < 0) taker = highest_passer(side, 1, TEAM_PLAYERS - 1, false);
        if (taker < 0) taker = choose_side_player(side, b.x, b.y, 1, CHOOSE_RANDOM_NEAR);
        set_move_target(b.x, b.y, match_players[taker]);
    }
    m.set_piece_taker = taker;
    b.mode = BALL_LOOSE;
    // Nobody holds the ball while the sides walk up. `restart_wait` then picks a man near it,
    // where the taker should be standing.
    b.holder = -1;
    // A long count, which `set_piece_set_up` cuts to 35 as soon as the taker is there.
    m.restart_countdown = 500;
    m.chase_countdown = SET_PIECE_CHASE;
    m.restart_aim_x = CENTRE_X;
    m.restart_aim_y = CENTRE_Y;
    m.restart_pass = m.corner = 1;
    ball_on_ground();
    m.previous_state = PHASE_CORNER;
    m.state = PHASE_SET_PIECE_SET_UP;
    send_referee_to(b.x, b.y, REFEREE_KICK_OFF_OR_CORNER);
    signal_referee();
}

void set_piece_set_up() {
    MatchState& m = ms();
    const int t = m.set_piece_taker;
    // With no taker there is nobody to wait for, and one whose line is used up counts as arrived.
    const bool there = t < 0 || on_target(match_players[t]) || line_used_up(match_players[t]);
    if (!there) return;
    m.state = PHASE_RESTART_WAIT;
    // `restart_wait` acts at a count of 20, so a corner is taken 15 steps after this.
    m.restart_countdown = 35;
}

// Hands the match back to open play. Clearing `offside_restart` also ends the pinning of the ball
// at the start of `restart_wait`.
void resume_play() {
    MatchState& m = ms();
    m.end_line_delay = 10;
    m.challenge_interval = 20;
    m.challenge_cooldown = 5;
    m.offside_restart = 0;
    m.state = PHASE_OPEN_PLAY;
}

void restart_wait() {
    MatchState& m = ms();
    MatchPlayer& b = ball();
    // Repeated on each step of the wait, so the ball stays at the place of the offside.
    if (m.offside_restart) place_ball(m.offside_x, m.offside_y);
    m.restart_in_progress = 1;
    const int h = b.holder;
    // An outfield holder does not wait for the countdown: play goes on the moment he reaches his
    // place. The rest of the method serves goalkeepers, corners without a holder, and holders who
    // have left the pitch.
    if (h >= 0 && !is_goalkeeper_index(h) && is_on_pitch(match_players[h])) {
        MatchPlayer& p = match_players[h];
        if (!on_target(p) && !line_used_up(p)) return;
        // A throw-in has set its own aim up the pitch; other restarts turn towards the goal.
        if (!m.throw_in) {
            m.restart_aim_x = attacked_goal_x(side_of(h));
            m.restart_aim_y = CENTRE_Y;
        }
        face_point(h, m.restart_aim_x, m.restart_aim_y);
        b.mode = BALL_AT_FEET;
        b.speed = 2;
        p.mode = MODE_ON_BALL;
        resume_play();
        return;
    }
    // A goalkeeper's or anybody's restart faces the centre spot.
    m.restart_aim_x = CENTRE_X;
    m.restart_aim_y = CENTRE_Y;
    // The holder's side gets its chance of a prepared move at this one count.
    if (m.restart_countdown == 20 && h >= 0 && try_prepared_move(h)) {
        resume_play();
        return;
    }
    // Without a prepared move play restarts at this same count of 20. The 0 serves waits that
    // began too low to pass through 20.
    if (m.restart_countdown != 20 && m.restart_countdown != 0) return;
    // The taker is chosen anew because there may be no holder, or one who is off the pitch.
    const int taker = pick_near_ball_player(b.x, b.y, 1);
    MatchPlayer& p = match_players[taker];
    b.holder = b.last_holder = static_cast<int16_t>(taker);
    face_point(taker, m.restart_aim_x, m.restart_aim_y);
    p.hold_time = 0;
    p.mode = MODE_ON_BALL;
    b.mode = BALL_AT_FEET;
    b.speed = 2;
    resume_play();
}

// Reached after the 50 steps set in `free_kick`, as this phase is not stepped while a countdown
// runs. An outfield taker then starts play on arrival, well before the 180 are up if he is near.
void after_foul() {
    MatchState& m = ms();
    open_bench_if_asked(m);
    m.restart_countdown = 180;
    m.state = PHASE_RESTART_WAIT;
}

int free_kick_taker_of_step_one(int side) {
    const MatchPlayer& b = ball();
    const int d = defenders_of(side), mids = midfielders_of(side);
    int taker = -1;
    // Within 100 units of his own goal line the goalkeeper takes the kick, if he is still on the
    // pitch.
    if (std::abs(b.x - own_goal_x(side)) < 100 && is_on_pitch(match_players[first_index(side)])) {
        taker = first_index(side);
    } else {
        // In its own half the side uses a midfielder, beyond it a defender, each time the best
        // passer. With four defenders and four midfielders these are slots 5 to 8 and 1 to 4.
        const bool own_half = attacks_right(side) ? b.x < CENTRE_X : b.x > CENTRE_X;
        taker = own_half ? highest_passer(side, d + 1, d + mids, false) : highest_passer(side, 1, d, false);
    }
    if (taker < 0) taker = choose_side_player(side, b.x, b.y, 1, CHOOSE_RANDOM_NEAR);
    return taker;
}

void push_back_defenders(int defence, int kicking_side) {
    const MatchPlayer& b = ball();
    const int towards = forward_sign(kicking_side);
    for (int s = 1; s < TEAM_PLAYERS; ++s) {
        MatchPlayer& p = match_players[first_index(defence) + s];
        // Tests where a defender is going, not where he stands, so a man on his way into the space
        // is turned aside too.
        if (!is_on_pitch(p) || !points_close(p.target_x, p.target_y, b.x, b.y, 16)) continue;
        // He keeps his y and goes 60 units goalwards of the ball: with the ball at x 300 and the
        // kick going right, to x 360.
        set_move_target(std::clamp(b.x + 60 * towards, 5, 635), p.target_y, p);
    }
}

// A free kick this near the attacked goal line gets a wall: from x 427 at
// the goal at 640, up to x 212 at the goal at 0.
constexpr int WALL_FROM_X_AT_RIGHT_GOAL = 427;
constexpr int WALL_TO_X_AT_LEFT_GOAL = 212;
bool wall_due(int kicking_side, int ball_x) {
    return attacks_right(kicking_side) ? ball_x >= WALL_FROM_X_AT_RIGHT_GOAL : ball_x <= WALL_TO_X_AT_LEFT_GOAL;
}

void build_wall(int defence, int kicking_side) {
    const MatchPlayer& b = ball();
    const int goal_x = attacked_goal_x(kicking_side);
    const int dx = std::abs(goal_x - b.x);
    if (!wall_due(kicking_side, b.x)) return;
    // How far the goal's centre lies from the ball across the pitch; its sign says which way.
    const int e = CENTRE_Y - b.y;
    const int s = sign_of(e);
    const int ae = std::abs(e);
    if (dx == 0 && ae == 0) return;  // on the goal line's centre: nowhere to stand
    const int g = goal_x == PITCH_LENGTH ? 1 : -1;
    int cx, cy, slant;
    std::array<std::pair<int, int>, 4> spots;
    // The longer distance is the divisor, so it is not 0, and the wall stands 60 units along it
    // from the ball.
    if (ae < dx) {
        cx = b.x + 60 * g;
        cy = b.y + e * 60 / dx;
        // Tilts the wall square to the line from ball to goal. With `dx` 100 and `e` 50 at the
        // right goal, the centre is 60 on and 30 across from the ball and the slant is -9. The
        // ends then lie at (9, -18) and (-9, 18) from the centre.
        slant = ae * 18 / dx * s;
        if (goal_x == PITCH_LENGTH) slant = -slant;
        spots = {{{cx - slant / 3, cy - 6}, {cx + slant / 3, cy + 6}, {cx - slant, cy - 18}, {cx + slant, cy + 18}}};
    } else {
        // The same with the axes exchanged, for a ball wide of the goal. `dx` may be 0 here, which
        // just gives a wall without slant.
        cx = b.x + dx * 60 / ae * g;
        cy = b.y + 60 * s;
        slant = dx * 18 / ae * s;
        if (goal_x == PITCH_LENGTH) slant = -slant;
        spots = {{{cx - 6, cy - slant / 3}, {cx + 6, cy + slant / 3}, {cx - 18, cy - slant}, {cx + 18, cy + slant}}};
    }
    for (int k = 0; k < 4; ++k) {
        // Slots 7 to 10 of the defending side form the wall. This replaces any target that
        // `push_back_defenders` gave them.
        MatchPlayer& p = match_players[first_index(defence) + 7 + k];
        set_move_target(std::clamp(spots[k].first, 0, PITCH_LENGTH), std::clamp(spots[k].second, 0, PITCH_WIDTH), p);
    }
}

// Goes by where the ball lies, not by the players. A ball exactly on the area's edge counts as
// outside.
bool foul_in_penalty_area(int side) {
    const MatchPlayer& b = ball();
    if (b.y <= PENALTY_AREA_TOP_Y || b.y >= PENALTY_AREA_BOTTOM_Y) return false;
    return attacks_right(side) ? b.x > PENALTY_AREA_RIGHT_X : b.x < PENALTY_AREA_LEFT_X;
}

void award_penalty(int side, int defence) {
    MatchState& m = ms();
    MatchPlayer& b = ball();
    ++m.penalties[side];
    set_formation_targets(side, SET_TAKING_PENALTY);
    set_formation_targets(defence, SET_DEFENDING_PENALTY);
    // Comes on top of the 1 that `free_kick` has already taken off, so a penalty costs the
    // offender 4.
    adjust_rating(m.fouling_player, -3);
    const bool right = attacks_right(side);
    place_ball(right ? PENALTY_SPOT_RIGHT_X : PENALTY_SPOT_LEFT_X, CENTRE_Y);
    // The goalkeeper goes to the middle of the goal, 4 units in front of his line.
    set_move_target(right ? PITCH_LENGTH - 4 : 4, CENTRE_Y, match_players[first_index(defence)]);
    int taker = penalty_taker(first_index(side));
    if (taker < 0) {
        // With no named taker one of slots 6 to 10 is drawn.
        taker = first_index(side) + 6 + random_below(5);
        // A drawn taker who has left the pitch hands it to the next one on it.
        for (int k = 0; k < TEAM_PLAYERS && !is_on_pitch(match_players[taker]); ++k)
            taker = first_index(side) + 1 + (slot_of(taker) % (TEAM_PLAYERS - 1));
    }
    MatchPlayer& t = match_players[taker];
    b.holder = b.last_holder = static_cast<int16_t>(taker);
    t.mode = MODE_ON_BALL;
    t.hold_time = 0;
    // He lines up 9 units behind the ball as seen from the goal he attacks.
    set_move_target(b.x - forward_sign(side) * 9, b.y, t);
    b.mode = BALL_LOOSE;
    m.chase_countdown = SET_PIECE_CHASE;
    // This flag makes `ball_at_feet` shoot at once when the taker has the ball.
    m.penalty = 1;
    // The entry starts as not scored. `score_goal` marks the last entry while
    // `set_piece_goal_pending` is set, so the two belong together.
    if (m.penalty_count < PENALTY_LIST_SIZE)
        m.penalty_list[m.penalty_count++] =
            PenaltyEntry{t.player, m.minute, 0, match_players[m.fouling_player].player,
                         m.fouled_player >= 0 ? match_players[m.fouled_player].player : int16_t{-1}};
    ++m.added_minutes;
    m.set_piece_goal_pending = 1;
    m.event.penalty = 1;
    send_referee_to(b.x, b.y, REFEREE_PENALTY);
}

void award_free_kick(int side, int defence) {
    MatchState& m = ms();
    MatchPlayer& b = ball();
    ++m.free_kicks[side];
    MatchMoveHooks& hooks = match_move_hooks();
    const int piece = hooks.find_set_piece(1, -1, side);
    int taker = -1;
    // The taker is sought in order: the set piece's own, the one named for the side, then the best
    // passer for that part of the pitch.
    if (piece > 0 && hooks.start_set_piece(piece - 1, 1, side) == 1) taker = m.set_piece_taker;
    if (taker < 0) taker = free_kick_taker(first_index(side));
    if (taker < 0) taker = free_kick_taker_of_step_one(side);
    MatchPlayer& t = match_players[taker];
    b.holder = b.last_holder = static_cast<int16_t>(taker);
    t.mode = MODE_ON_BALL;
    t.hold_time = 0;
    b.mode = BALL_LOOSE;
    m.chase_countdown = SET_PIECE_CHASE;
    set_move_target(b.x, b.y, t);
    // A goalkeeper's free kick from deep is played like a goal kick, so both sides take up those
    // shapes.
    if (is_goalkeeper_index(taker)) {
        set_formation_targets(side, SET_TAKING_GOAL_KICK);
        set_formation_targets(defence, SET_DEFENDING_GOAL_KICK);
    } else {
        // Shape as if the ball lay 160 units nearer the attacked goal.
        const int x = std::clamp(b.x + 160 * forward_sign(side), 0, PITCH_LENGTH);
        const int area = pitch_area(x, b.y);
        // With no area for that point the sides keep the targets they have.
        if (area >= 0) {
            set_formation_targets(side, area);
            // The defending shapes follow the attacking ones in the same numbering, one for each
            // pitch area.
            set_formation_targets(defence, PITCH_AREAS + area);
        }
    }
    m.free_kick_set_up = 1;
    m.direct_free_kick = 1;
    b.kick_kind = KICK_LOFTED;
    // One free kick in three adds a minute.
    if (random_below(3) == 1) ++m.added_minutes;
    m.added_minutes = std::min(m.added_minutes, 4);
    // A foul with less than 3 minutes left adds one more. This comes after the cap, so the total
    // can still pass 4.
    if (m.minute + 3 > PERIOD_END_MINUTES[std::clamp(m.period, 0, 3)] + m.added_minutes) ++m.added_minutes;
}

void free_kick() {
    MatchState& m = ms();
    MatchPlayer& b = ball();
    m.last_passer = -1;
    m.set_piece_goal_pending = 0;
    m.penalty = 0;
    m.last_restart = PHASE_FOUL;
    // Set before the early return below, so a foul without a known pair still moves on to the
    // restart.
    m.state = PHASE_AFTER_FOUL;
    effect(EFFECT_FOUL_WHISTLE);
    b.height = 1;
    // Freezes play in `run_engine_step` once nobody is falling any more.
    m.foul_pause = FOUL_PAUSE_STEPS;
    m.restart_countdown = 50;
    m.event.countdown = EVENT_FRAMES;
    m.event.new_event = 1;
    m.restart_in_progress = 1;
    m.restart_aim_y = CENTRE_Y;
    release_closing_player();
    if (m.offside_restart) place_ball(m.offside_x, m.offside_y);
    // Without both players there is no side to give the kick to, so no taker or shape is set.
    if (m.fouled_player < 0 || m.fouling_player < 0) return;
    // The fouled player's side gets the kick.
    const int side = side_of(m.fouled_player);
    const int defence = 1 - side;
    m.restart_aim_x = attacked_goal_x(side);
    adjust_rating(m.fouling_player, -1);
    // The hidden foul key can give a penalty wherever the foul was.
    const bool forced = m.forced_penalty != 0;
    // Used up here, so that it decides a single foul.
    m.forced_penalty = 0;
    // An offside is given as a free kick even inside the area.
    if (!m.offside_restart && (foul_in_penalty_area(side) || forced)) {
        award_penalty(side, defence);
        send_referee_to(b.x, b.y, REFEREE_PENALTY);
    } else {
        award_free_kick(side, defence);
        // Runs after the shapes are set, because it corrects their targets, and before the wall,
        // which has the last word on its four men.
        push_back_defenders(defence, side);
        if (wall_due(side, b.x)) build_wall(defence, side);
        send_referee_to(b.x, b.y, attacks_right(side) ? REFEREE_FREE_KICK_RIGHT : REFEREE_FREE_KICK_LEFT);
    }
    signal_referee();
}

void score_goal() {
    MatchState& m = ms();
    MatchPlayer& b = ball();
    effect(EFFECT_ROAR);
    open_bench_if_asked(m);
    release_closing_player();
    reset_player_modes();
    match_presentation().clear_move_banner();
    const int shooter = m.last_shooter;
    int assist = -1;
    // The last pass counts as an assist only from another player of the shooter's side.
    if (shooter >= 0 && m.last_passer >= 0 && side_of(m.last_passer) == side_of(shooter) && m.last_passer != shooter)
        assist = m.last_passer;
    if (m.set_piece_goal_pending && m.penalty_count > 0) m.penalty_list[m.penalty_count - 1].scored = 1;
    // Goes by the goal line the ball is on, not by who shot, which makes own goals come out right.
    // It must be read before the ball is put on the centre spot below.
    const int scoring = b.x > 0 ? (attacks_right(0) ? 0 : 1) : (attacks_right(0) ? 1 : 0);
    const int conceding = 1 - scoring;
    m.kick_off_side = conceding;
    ++m.goals[scoring];
    for (MatchPlayer& p : match_players) {
        p.mode = MODE_IN_FORMATION;
        p.decision_timer = 0;
        p.hold_time = 0;
    }
    // The shooter belongs to the side that let the goal in.
    const bool own_goal = shooter >= 0 && side_of(shooter) == conceding;
    if (own_goal) {
        m.own_goal = 1;
        assist = -1;
    }
    set_formation_targets(conceding, SET_KICKING_OFF);
    set_formation_targets(scoring, SET_DEFENDING_KICK_OFF);
    const int column = stat_column();
    // An own goal raises the score but gives nobody a goal and does not enter the goal list.
    if (!own_goal && shooter >= 0) {
        MatchPlayer& s = match_players[shooter];
        s.goals = add_to_byte(s.goals, 1);
        // The record is the live player, so his season figures change at once: the total and the
        // competition's own column.
        Player& p = *s.record;
        p.goals[STAT_TOTAL] = add_to_word(p.goals[STAT_TOTAL], 1);
        p.goals[column] = add_to_word(p.goals[column], 1);
        auto& list = m.goal_list[scoring];
        // The newest goal goes to the front. In a full list the oldest one drops out, while the
        // score itself goes on counting.
        for (int k = GOAL_LIST_SIZE - 1; k > 0; --k) list[k] = list[k - 1];
        list[0] = GoalEntry{s.player, m.minute, assist >= 0 ? match_players[assist].player : -1};
        m.goal_count[scoring] = std::min(m.goal_count[scoring] + 1, GOAL_LIST_SIZE);
    }
    if (shooter >= 0) adjust_rating(shooter, own_goal ? -5 : 5);
    // The goalkeeper's slot of the conceding side loses 3 on every goal, own goals included.
    adjust_rating(first_index(conceding), -3);
    if (assist >= 0) {
        MatchPlayer& a = match_players[assist];
        a.assists = add_to_byte(a.assists, 1);
        Player& p = *a.record;
        p.assists[STAT_TOTAL] = add_to_word(p.assists[STAT_TOTAL], 1);
        p.assists[column] = add_to_word(p.assists[column], 1);
    }
    place_ball(CENTRE_X, CENTRE_Y);
    b.mode = BALL_LOOSE;
    b.holder = -1;
    ball_on_ground();
    m.penalty = 0;
    // A pause of 200 steps, during which `run_engine_step` holds the ball on the centre spot.
    m.restart_countdown = 200;
    m.chase_countdown = SET_PIECE_CHASE;
    m.state = PHASE_KICK_OFF;
    match_presentation().redraw_score();
    send_referee_to(b.x, b.y, REFEREE_OPEN_PLAY);
    match_presentation().show_goal_banner(shooter);
}

}  // namespace

// Does nothing but clear the index when nobody is closing down. The man's target is left as it is;
// only his mode changes.
void release_closing_player() {
    MatchState& m = ms();
    if (m.closing_player >= 0 && m.closing_player < MATCH_PLAYERS)
        match_players[m.closing_player].mode = MODE_IN_FORMATION;
    m.closing_player = -1;
}

void commit_foul(int victim, int offender, int bonus) {
    MatchState& m = ms();
    if (victim < 0 || offender < 0) return;
    MatchPlayer& v = match_players[victim];
    // The victim falls only if he is not already busy with another action, so that he is not
    // counted as fallen twice. A goalkeeper's foul brings nobody down.
    if (!is_goalkeeper_index(offender) && v.action == ACTION_NONE) {
        v.action = ACTION_FALL;
        v.frame = 0;
        v.action_timer = 12;
        ++m.fallen_players;
        // A limit on the count of fallen players: when it runs out `run_engine_step` sets the
        // count to 0, so the foul pause cannot be held up for good.
        m.fallen_safety = FALLEN_SAFETY_STEPS;
    }
    v.mode = MODE_IN_FORMATION;
    v.hold_time = static_cast<int16_t>(v.hold_time + 5);
    m.fouled_player = victim;
    m.fouling_player = offender;
    m.foul_bonus = bonus;
    // The phase alone is set here. The kick itself is arranged when `free_kick` runs on a later
    // step.
    m.state = PHASE_FOUL;
    m.card = CARD_NONE;
    m.offside_restart = 0;
    // Cleared as a whole before it is filled, so no card or penalty of an earlier foul is shown
    // again.
    m.event = MatchEvent{};
    m.event.offender = offender;
    m.event.victim = victim;
    const int injured = injure_player(offender, victim);
    int verb_draw = 0;  // one draw an expression: see scripts/check-random-order
    if (injured)
        verb_draw = random_below(3);
    else
        verb_draw = random_below(7 - bonus);
    // Without a card the kind runs from 2 to 4 after an injury, else from 2 to 8 less the bonus.
    m.event.foul_kind = 2 + verb_draw;
    ++m.fouls;
    const int strictness = REFEREES[std::clamp(m.referee, 0, REFEREE_COUNT - 1)].strictness;
    const int card_roll = random_below(100) + strictness;
    // With a strictness of 10 the roll runs from 10 to 109. Above 90 is a 19 in 100 chance of a
    // card, and above 70, after an injury, 39 in 100.
    if (card_roll <= (injured ? 70 : 90)) return;
    // A carded foul draws its kind again from a wider range. This comes before `caution_player`,
    // which stores the kind with a second booking.
    if (injured)
        m.event.foul_kind = random_below(5);
    else
        m.event.foul_kind = random_below(9 - bonus);
    caution_player(offender);
}

int caution_player(int offender) {
    MatchState& m = ms();
    m.card = CARD_NONE;
    // An empty squad place has no real player behind it, so it cannot be shown a card.
    if (offender < 0 || offender >= MATCH_PLAYERS || match_players[offender].player < 0) return CARD_NONE;
    MatchPlayer& o = match_players[offender];
    const int side = side_of(offender);
    Player& p = *o.record;
    const int column = stat_column();
    // The status carries the history: on the pitch leads to a booking, booked leads to a
    // sending-off, and any other status gets no card.
    if (o.status == STATUS_ON_PITCH) {
        o.status = STATUS_BOOKED;
        m.card = CARD_BOOKING;
        count_booking(p, o.player, column);
        adjust_rating(offender, -1);
        if (m.card_count[side] < CARD_LIST_SIZE)
            m.card_list[side][m.card_count[side]++] = CardEntry{o.player, CARD_BOOKING};
        ++m.bookings[side];
    } else if (o.status == STATUS_BOOKED) {
        // He walks off by himself, since his target is now outside the pitch. His status takes him
        // out of play at once.
        set_move_target(OFF_PITCH_X, OFF_PITCH_Y, o);
        o.status = STATUS_OFF;
        o.mode = MODE_IN_FORMATION;
        // He was the man closing down, so that place is emptied; otherwise a later release would
        // act on a player who has gone.
        if (m.closing_player == offender) m.closing_player = -1;
        m.card = CARD_SENDING_OFF;
        count_second_booking(p, o.player, column);
        adjust_rating(offender, -2);
        // The first booking's entry is turned into the sending-off, so the list holds one line for
        // the player.
        for (int k = 0; k < std::min(m.card_count[side], CARD_LIST_SIZE); ++k)
            if (m.card_list[side][k].player == o.player) {
                m.card_list[side][k].card = CARD_SENDING_OFF;
                m.card_list[side][k].second_booking_minute = m.minute;
                m.card_list[side][k].offence = m.event.foul_kind;
            }
        // The booking is moved and not kept: the side shows one fewer booking and one more
        // sending-off.
        --m.bookings[side];
        ++m.sendings_off[side];
    }
    m.event.card = m.card;
    m.event.card_to_show = m.card != CARD_NONE;
    return m.card;
}

void step_match_engine() {
    MatchState& m = ms();
    // The move is stepped before the phase, so the handler below already sees what it did to ball
    // and holder.
    if (m.move_running) {
        if (match_move_hooks().step_move() == 3) {
            // The move's shot is taken at once; then its banner goes.
            take_shot();
            m.move_shot_pending = 0;
            match_presentation().show_move_banner({});
        }
    }
    switch (m.state) {
        case PHASE_KICK_OFF:
            kick_off();
            break;
        case PHASE_OPEN_PLAY:
            switch (ball().mode) {
                case BALL_AT_FEET:
                    ball_at_feet();
                    break;
                case BALL_PASSED:
                    ball_passed();
                    break;
                case BALL_SHOT:
                    ball_shot();
                    break;
                default:
                    ball_loose();
                    break;
            }
            break;
        case PHASE_THROW_IN:
            throw_in();
            break;
        case PHASE_GOAL_KICK:
            goal_kick();
            break;
        case PHASE_CORNER:
            corner();
            break;
        case PHASE_RESTART_WAIT:
            restart_wait();
            break;
        case PHASE_GOAL:
            score_goal();
            break;
        case PHASE_FOUL:
            free_kick();
            break;
        case PHASE_AFTER_FOUL:
            after_foul();
            break;
        case PHASE_SET_PIECE_SET_UP:
            set_piece_set_up();
            break;
        // An unknown phase falls back to open play, so the match cannot stay stuck in it.
        default:
            m.state = PHASE_OPEN_PLAY;
            break;
    }
}

// The pause waits until nobody is falling, because the fall itself needs the players to be
// stepped.
bool foul_pause_holds() { return match_state.foul_pause > 0 && match_state.fallen_players == 0; }

void run_engine_step() {
    MatchState& m = ms();
    ++m.step_counter;
    // The walk-on waits for the kick-off: the countdown that lets the
    // players walk onto the pitch only runs once Kick Off is given, however
    // long the pre-kick-off panel waits.
    if (m.awaiting_kick_off) return;
    // While a restart counts down, the clock and the team shape stand still. Only the two waiting
    // phases are stepped; a kick-off merely keeps the ball on the centre spot, and other phases
    // wait for 0.
    if (m.restart_countdown > 0) {
        --m.restart_countdown;
        if (m.state == PHASE_RESTART_WAIT || m.state == PHASE_SET_PIECE_SET_UP)
            step_match_engine();
        else if (m.state == PHASE_KICK_OFF)
            place_ball(CENTRE_X, CENTRE_Y);
    } else {
        // The shape is brought up to date before the phase is stepped, so the handler works from
        // current places.
        if (!foul_pause_holds()) {
            update_team_shape();
            if (m.clock_running) advance_match_clock();
        }
        step_match_engine();
    }
    // Asked again because the step above may have begun a foul or used up a fall.
    if (foul_pause_holds()) {
        --m.foul_pause;
    } else {
        // The ball moves before the players plan, so they head for where it is now.
        move_ball();
        move_officials();
        plan_player_moves();
        step_players();
    }
    // Ends the wait for fallen players even if the count was not brought back to 0 in the ordinary
    // way.
    if (m.fallen_safety > 0 && --m.fallen_safety == 0) m.fallen_players = 0;
    // Changes only when someone has the ball at his feet, so the last holder stays shown while it
    // is in flight.
    if (match_ball.mode == BALL_AT_FEET && match_ball.holder >= 0) m.shown_holder = match_ball.holder;
    if (m.event.countdown > 0) --m.event.countdown;
}

void start_match(const MatchSetup& setup) {
    // Everything below fills a cleared state, so nothing of the previous match remains.
    reset_match_state();
    MatchState& m = ms();
    m.home_club = std::clamp(setup.home_club, 0, ALL_CLUBS - 1);
    m.away_club = std::clamp(setup.away_club, 0, ALL_CLUBS - 1);
    m.home_record = &clubs[m.home_club];
    m.away_record = &clubs[m.away_club];
    const int home_manager = find_manager_of_club(m.home_club);
    const int away_manager = find_manager_of_club(m.away_club);
    // Left null for a club without a manager; `give_kick_off` relies on this to pass over such
    // sides.
    m.home_slot = home_manager >= 0 ? &manager_slots[home_manager] : nullptr;
    m.away_slot = away_manager >= 0 ? &manager_slots[away_manager] : nullptr;
    m.pitch_condition = static_cast<uint8_t>(std::clamp(setup.pitch_condition, 0, 4));
    m.referee = std::clamp(setup.referee, 0, REFEREE_COUNT - 1);
    m.rigged = {clubs[m.home_club].rigged, clubs[m.away_club].rigged};
    m.linesmen_facing = 1;
    m.banner_switch = 1;
    m.shape_key = -1;
    m.shown_holder = -1;
    m.set_piece_taker = -1;
    m.penalty_list.fill(PenaltyEntry{-1, 0, 0, -1, -1});
    m.substitution_list.fill(SubstitutionEntry{-1, -1, 0, 0});
    m.substitution_count = 0;
    m.injury_pairs.fill(InjuryPair{-1, -1});
    const std::span<Player> table = players();
    const int column = stat_column();
    for (int side = 0; side < 2; ++side) {
        const Club& club = clubs[side == 0 ? m.home_club : m.away_club];
        for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
            const int i = first_index(side) + slot;
            MatchPlayer& p = match_players[i];
            p = MatchPlayer{};
            // Places beyond the squad, and indexes outside the player table, become an empty
            // place.
            const int index = slot < club.squad_size ? club.squad[slot] : -1;
            const bool present = index >= 0 && index < static_cast<int>(table.size());
            p.player = static_cast<int16_t>(present ? index : -1);
            // The record points at a real object even for an empty place, so skill lookups need no
            // null test.
            p.record = present ? &table[index] : &absent_player;
            p.status = present ? STATUS_ON_PITCH : STATUS_OFF;
            p.shirt = static_cast<int16_t>(slot + 1);
            p.x = p.target_x = OFF_PITCH_X;
            p.y = p.target_y = 410;
            p.frame = STANDING_FRAME;
            p.mode = MODE_IN_FORMATION;
            // Timers from 1 to 4 keep the players from moving in step with one another.
            p.action_timer = static_cast<int16_t>(1 + random_below(4));
            // Kept apart from the match players, so that `take_back_appearances` finds the men who
            // started even if those places change later.
            m.starting_players[i] = p.player;
            if (!present) continue;
            Player& r = table[index];
            r.appearances[STAT_TOTAL] = add_to_word(r.appearances[STAT_TOTAL], 1);
            r.appearances[column] = add_to_word(r.appearances[column], 1);
            // A count of 0 or 255 is left alone. The flag records who was lowered, so exactly
            // those can be raised again.
            if (r.games_clause > 0 && r.games_clause != 255) {
                --r.games_clause;
                m.games_clause_lowered[i] = 1;
            }
        }
    }
    m.minute = 0;
    // Needs the minute and the players' records in place, so it comes after the loop.
    update_player_match_form();
    if (random_below(100) > 49)
        m.direction = {ATTACKS_LEFT, ATTACKS_RIGHT};
    else
        m.direction = {ATTACKS_RIGHT, ATTACKS_LEFT};
    load_match_tactics(m.home_club, m.away_club);
    m.steps_per_frame = 1;
    m.state = PHASE_KICK_OFF;
    // Remembered apart from `kick_off_side`, which changes with each goal, so the second half can
    // go to the other side.
    m.first_kick_off_side = random_below(2);
    m.kick_off_side = m.first_kick_off_side;
    // Stops `run_engine_step` right after its step counter until `give_kick_off` clears it.
    m.awaiting_kick_off = 1;
    m.restart_countdown = PERIOD_START_COUNTDOWN;
}

void give_kick_off(bool whistle) {
    MatchState& m = ms();
    // A second call does nothing, so the countdown is not shortened twice.
    if (!m.awaiting_kick_off) return;
    m.awaiting_kick_off = 0;
    m.restart_countdown = std::max(0, m.restart_countdown - KICK_OFF_SHORTENS_COUNTDOWN);
    if (whistle) effect(EFFECT_KICK_OFF_WHISTLE);
    // With "None" chosen on the pre-kick-off panel the players start without instructions.
    if (m.clock_running || !m.team_talk_instructions) return;
    for (int side = 0; side < 2; ++side) {
        const ManagerSlot* slot = side == 0 ? m.home_slot : m.away_slot;
        if (slot == nullptr) continue;
        for (int s = 0; s < TEAM_PLAYERS; ++s) {
            MatchPlayer& p = match_players[first_index(side) + s];
            // Values above 5 are taken as no instruction.
            p.instruction = slot->individual_instructions[s] <= 5 ? slot->individual_instructions[s] : 0;
            const int target = slot->marking_targets[s];
            // Turns the opponent's slot into an engine index. A target outside the team means
            // nobody is marked and gives 0.
            p.marked = static_cast<uint8_t>(target < TEAM_PLAYERS ? first_index(1 - side) + target : 0);
            // Instruction 5 needs a man to mark, so it is dropped when there is none.
            if (target >= TEAM_PLAYERS && p.instruction == 5) p.instruction = 0;
        }
    }
}

// Undoes what `start_match` wrote into the season records. It should run once for a match: a
// second call would take the appearances off again.
void take_back_appearances() {
    MatchState& m = ms();
    const std::span<Player> table = players();
    const int column = stat_column();
    for (int i = 0; i < MATCH_PLAYERS; ++i) {
        const int index = m.starting_players[i];
        if (index < 0 || index >= static_cast<int>(table.size())) continue;
        Player& r = table[index];
        r.appearances[STAT_TOTAL] = add_to_word(r.appearances[STAT_TOTAL], -1);
        r.appearances[column] = add_to_word(r.appearances[column], -1);
        // Only a countdown the start lowered goes back up: one already at 0 was left alone.
        if (m.games_clause_lowered[i]) ++r.games_clause;
        m.games_clause_lowered[i] = 0;
    }
}

void start_period(int period) {
    MatchState& m = ms();
    MatchPlayer& b = ball();
    m.period = std::clamp(period, 0, 3);
    // The first period keeps the minute and countdown that `start_match` set.
    if (m.period > 0) {
        // The clock restarts at the regular end of the period before, so added minutes already
        // played do not count into the next one.
        m.minute = PERIOD_END_MINUTES[m.period - 1];
        m.minute_steps = 0;
        m.restart_countdown = PERIOD_START_COUNTDOWN;
        // The bench stays open through the break until `kick_off` closes it.
        m.substitutions_open = 1;
    }
    m.added_minutes = 0;
    for (MatchPlayer& p : match_players) {
        p.mode = MODE_IN_FORMATION;
        p.decision_timer = 0;
        p.in_move = 0;
    }
    clear_move_banner();
    m.penalty = m.direct_free_kick = m.corner = m.throw_in = m.thrown_ball = 0;
    m.restart_pass = m.free_kick_set_up = m.keeper_distribution = m.restart_in_progress = 0;
    m.set_piece_goal_pending = m.offside_restart = 0;
    m.last_restart = 0;
    m.challenge_cooldown = 5;
    m.challenge_interval = 5;
    // Cleared with the foul pair and the holder, so nothing from before the break can become an
    // assist or a free kick.
    m.last_passer = -1;
    m.fouled_player = m.fouling_player = -1;
    m.closing_player = -1;
    b.holder = b.last_holder = -1;
    b.mode = BALL_LOOSE;
    b.action_timer = 0;
    place_ball(CENTRE_X, CENTRE_Y);
    ball_on_ground();
    // Already decided by `start_match` or by `end_period`, so those must have run first.
    const int side = m.kick_off_side;
    set_formation_targets(side, SET_KICKING_OFF);
    set_formation_targets(1 - side, SET_DEFENDING_KICK_OFF);
    const int taker = choose_side_player(side, CENTRE_X, CENTRE_Y, 1, CHOOSE_RANDOM_NEAR);
    // He stands 8 units behind the centre spot, on his own side of it.
    set_move_target(CENTRE_X - 8 * forward_sign(side), CENTRE_Y, match_players[taker]);
    // The officials walk on from outside the pitch only at the start of the match.
    if (m.period == 0) {
        place_officials_off_pitch();
        send_referee_to(340, 170, REFEREE_AT_POINT);
        set_move_target(CENTRE_X, LINESMAN_TOP_Y, match_linesmen[0]);
        set_move_target(CENTRE_X, LINESMAN_BOTTOM_Y, match_linesmen[1]);
    }
    m.shape_refresh = 1;
    m.state = PHASE_KICK_OFF;
}

// The added minutes are read on each call, so a free kick late on can still lengthen the period.
bool period_over() { return match_state.minute >= period_end_minute(); }

// Run once after each period. It swaps the ends, so a second call would swap them back.
void end_period() {
    MatchState& m = ms();
    if (m.period == 0) m.half_time_goals = m.goals;
    effect(EFFECT_PERIOD_WHISTLE);
    std::swap(m.direction[0], m.direction[1]);
    // Goes by who began the match, because `kick_off_side` may have changed with a goal since.
    m.kick_off_side = 1 - m.first_kick_off_side;
}

// Plays both halves without drawing frames of its own. The limit counts for each half separately,
// and false means that a half did not finish within it.
bool play_match_periods(int64_t step_limit) {
    for (int period = 0; period < 2; ++period) {
        start_period(period);
        // Needed for the first period alone; after that the match no longer waits for the kick-off
        // to be given.
        if (period == 0) give_kick_off();
        int64_t steps = 0;
        while (!period_over()) {
            if (++steps > step_limit) return false;
            run_engine_step();
        }
        end_period();
    }
    return true;
}

}  // namespace vlm2
