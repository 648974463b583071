// The penalty shoot-out, every kick played by the engine from the spot at
// the x = 0 end.
#include "match/engine/shoot_out.h"

#include "match/engine/engine_common.h"
#include "match/engine/match_engine.h"
#include "match/engine/match_hooks.h"
#include "match/engine/player_movement.h"
#include "match/match_day_screens.h"
#include "records/random.h"

namespace vlm2 {

namespace {

// All three points lie on the line y = CENTRE_Y. The taker waits 14 units behind the ball (101 -
// 87), and the keeper stands 4 units in front of the x = 0 line.
constexpr int SPOT_X = 87;
constexpr int TAKER_X = 101;
constexpr int KEEPER_X = 4;

// The places in the centre circle the players stand at between kicks, and
// the two goalkeepers' places by the corner.
struct Places {
    std::array<int16_t, MATCH_PLAYERS> x{}, y{};
};

// Sends everyone to a waiting place and returns the places, so that play_shoot_out can send the
// players back to the same spots before each later kick.
Places scatter_players() {
    Places places;
    for (int i = 0; i < MATCH_PLAYERS; ++i) {
        MatchPlayer& p = match_players[i];
        int x, y;
        if (is_goalkeeper_index(i)) {
            x = i == 0 ? 30 : 52;
            y = 70;
        } else {
            // Two separate statements fix the order of the random draws; inside one call's
            // arguments the order would be up to the compiler.
            const int dx = random_below(120);
            const int dy = random_below(120);
            x = 290 + dx;
            y = 170 + dy;
        }
        places.x[i] = static_cast<int16_t>(x);
        places.y[i] = static_cast<int16_t>(y);
        p.mode = MODE_RESTART_SET_UP;
        set_move_target(x, y, p);
    }
    return places;
}

// True for an empty slot (player below 0) as well as for a man no longer on the pitch; slot counts
// within the side, not across match_players.
bool unavailable(int side, int slot) {
    const MatchPlayer& p = match_players[first_index(side) + slot];
    return p.player < 0 || !is_on_pitch(p);
}

// A side with a manager slot is asked first. An answer that is out of range or may not kick falls
// through to the computer's choice. Only that choice moves last_slot, so a manager's pick leaves
// the computer's order where it was. Returns -1 when nobody may kick.
int choose_taker(int side, int& last_slot, const ShootOutMarks& marks) {
    const ManagerSlot* slot = side == 0 ? match_state.home_slot : match_state.away_slot;
    if (slot != nullptr) {
        const int chosen = match_day_screens().choose_penalty_taker(side, marks.marked);
        // The taker screen covered the pitch.
        match_presentation().setup_match_screen(SCREEN_AFTER_REPLAY);
        if (chosen >= 0 && chosen < TEAM_PLAYERS && marks.may_kick(side, chosen)) return chosen;
    }
    const int taker = next_computer_taker(side, last_slot, marks);
    if (taker >= 0) last_slot = taker;
    return taker;
}

}  // namespace

bool shoot_out_decided(int rounds, int home_goals, int away_goals) {
    return rounds >= SHOOT_OUT_ROUNDS && home_goals != away_goals;
}

// Only sets marks, never clears them. Marking the missing men lets kicked() see a full round of
// takers without waiting for them.
void ShootOutMarks::mark_unavailable(int side) {
    for (int s = 0; s < TEAM_PLAYERS; ++s)
        if (unavailable(side, s)) marked[s] = true;
}

bool ShootOutMarks::may_kick(int side, int slot) const {
    return slot >= 0 && slot < TEAM_PLAYERS && !marked[slot] && !unavailable(side, slot);
}

// Once every slot is marked, a new cycle starts: all marks are cleared and the unavailable men
// marked again, so nobody kicks twice before his available team-mates have kicked.
void ShootOutMarks::kicked(int side, int slot) {
    if (slot >= 0 && slot < TEAM_PLAYERS) marked[slot] = true;
    for (bool m : marked)
        if (!m) return;
    marked.fill(false);
    mark_unavailable(side);
}

// Walks downwards from the slot before `after` and wraps round. With after = 3 it tries 2, 1, 0,
// then TEAM_PLAYERS - 1 and so on, with 3 itself last. Adding TEAM_PLAYERS keeps the remainder
// from going negative.
int next_computer_taker(int side, int after, const ShootOutMarks& marks) {
    for (int k = 1; k <= TEAM_PLAYERS; ++k) {
        const int slot = ((after - k) % TEAM_PLAYERS + TEAM_PLAYERS) % TEAM_PLAYERS;
        if (marks.may_kick(side, slot)) return slot;
    }
    return -1;
}

ShootOutKick::ShootOutKick(int taker, int wait) : taker_(taker), keeper_(first_index(1 - side_of(taker))) {
    MatchState& m = match_state;
    MatchPlayer& b = match_ball;
    const int side = side_of(taker);
    // The kicking side attacks the x = 0 goal, the other side defends it.
    m.direction[side] = ATTACKS_LEFT;
    m.direction[1 - side] = ATTACKS_RIGHT;
    for (int i = 0; i < MATCH_PLAYERS; ++i) {
        MatchPlayer& p = match_players[i];
        if (i == keeper_ || i == taker) continue;
        p.mode = MODE_SHOOT_OUT_TAKER;
    }
    MatchPlayer& k = match_players[keeper_];
    k.mode = MODE_RESTART_SET_UP;
    set_move_target(KEEPER_X, CENTRE_Y, k);
    MatchPlayer& t = match_players[taker];
    t.mode = MODE_ON_BALL;
    t.hold_time = 0;
    set_move_target(TAKER_X, CENTRE_Y, t);
    b.x = b.target_x = SPOT_X;
    b.y = b.target_y = CENTRE_Y;
    b.height = 1;
    b.mode = BALL_LOOSE;
    // The taker is named as holder while the ball is still loose; step() changes the mode once he
    // has arrived.
    b.holder = b.last_holder = static_cast<int16_t>(taker);
    m.chase_countdown = SET_PIECE_CHASE;
    m.state = PHASE_OPEN_PLAY;
    m.penalty = 1;
    m.restart_countdown = wait;
    m.awaiting_kick_off = 0;
    m.last_shooter = -1;
}

// Runs one engine step and reads the result from the phase it leaves. Calls after the end return
// true without moving the engine.
bool ShootOutKick::step() {
    if (done_) return true;
    MatchState& m = match_state;
    MatchPlayer& b = match_ball;
    // A kick that neither scores nor ends in time counts as missed.
    if (++steps_ > KICK_STEP_LIMIT) return done_ = true;
    // The wait over and the taker at his place, the ball is his to shoot.
    if (m.restart_countdown == 0 && b.mode == BALL_LOOSE && on_target(match_players[taker_])) b.mode = BALL_AT_FEET;
    run_engine_step();
    if (m.state == PHASE_GOAL)
        scored_ = done_ = true;
    else if (m.state != PHASE_OPEN_PLAY)  // out, or a restart
        done_ = true;
    else if ((b.mode == BALL_AT_FEET && b.holder == keeper_) || b.x <= 0)
        done_ = true;
    return done_;
}

bool play_shoot_out_kick(int taker, int wait) {
    ShootOutKick kick(taker, wait);
    ShootOutFrames at_once;
    at_once.play_kick(kick);
    return kick.scored();
}

int play_shoot_out() {
    ShootOutFrames at_once;
    return play_shoot_out(at_once);
}

int play_shoot_out(ShootOutFrames& frames) {
    MatchState& m = match_state;
    m.shoot_out = 1;
    m.clock_running = 0;
    m.awaiting_kick_off = 0;
    m.shoot_out_goals = {0, 0};
    const Places places = scatter_players();
    std::array<ShootOutMarks, 2> marks;
    // Starting one past the last slot makes TEAM_PLAYERS - 1 the computer's first candidate.
    std::array<int, 2> last_slot = {TEAM_PLAYERS, TEAM_PLAYERS};
    for (int side = 0; side < 2; ++side) marks[side].mark_unavailable(side);
    bool first = true;
    // The bound ends the loop even if the scores stay level, for instance when neither side has a
    // man who may kick.
    for (int round = 1; round <= 1000; ++round) {
        for (int side = 0; side < 2; ++side) {
            const int slot = choose_taker(side, last_slot[side], marks[side]);
            if (slot < 0) continue;  // nobody left who may kick
            const int taker = first_index(side) + slot;
            // Must come before the ShootOutKick is built, as its constructor then gives the taker
            // and the keeper their own targets; the other way round both would be sent back to
            // their waiting places.
            for (int i = 0; i < MATCH_PLAYERS; ++i) set_move_target(places.x[i], places.y[i], match_players[i]);
            ShootOutKick kick(taker, first ? FIRST_KICK_WAIT : LATER_KICK_WAIT);
            frames.play_kick(kick);
            const bool scored = kick.scored();
            first = false;
            marks[side].kicked(side, slot);
            if (scored) {
                ++m.shoot_out_goals[side];
                match_presentation().play_effect(EFFECT_ROAR);
                match_presentation().show_goal_banner(taker);
            }
            frames.after_kick(scored);
            match_presentation().redraw_score();
        }
        if (shoot_out_decided(round, m.shoot_out_goals[0], m.shoot_out_goals[1])) break;
    }
    m.penalty = 0;
    m.state = PHASE_KICK_OFF;
    // Packs both scores into one number, home in the high part: 5-4 gives 5 * 256 + 4 = 1284.
    return m.shoot_out_goals[0] * 256 + m.shoot_out_goals[1];
}

}  // namespace vlm2
