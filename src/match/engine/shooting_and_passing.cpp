// Shots, passes, offside and challenges.
#include "match/engine/shooting_and_passing.h"

#include <algorithm>

#include "club/training.h"
#include "match/engine/engine_common.h"
#include "match/engine/match_clock.h"
#include "match/engine/match_engine.h"
#include "match/engine/match_hooks.h"
#include "match/engine/match_tactics.h"
#include "match/engine/player_movement.h"
#include "match/engine/team_shape.h"
#include "records/random.h"

namespace vlm2 {

namespace {

// Decides and carries out what the ball holder does, and who then wins the ball from him.
// take_shot and play_pass weigh skill, form and training against random draws, aim the ball, start
// the kick and clear restart flags they have read. They leave the result in match_state and
// match_ball, where challenge_ball picks it up: the ball's mode tells it whether the ball is at a
// player's feet or in flight, and last_holder tells it which side may challenge. Aiming has to
// come before the kick kind, the pitch effects and the goalkeeper's position, since these read the
// ball's new line.
constexpr int LONG_PASS_SPAN = 60;
constexpr int LONG_BALL_STYLE = 0;

bool sounds_at_this_speed() { return match_state.steps_per_frame <= 4; }

void play_effect(int effect) { match_presentation().play_effect(effect); }

void stand_still(MatchPlayer& p) {
    p.mode = MODE_IN_FORMATION;
    set_move_target(p.x, p.y, p);
}

// Does nothing while the player is still busy with another action, and the ball's wait then stays
// as it was too. A slide passes the ball's own action_timer back in, so that the tackle leaves the
// ball's timing alone.
void start_kick(MatchPlayer& p, int action, int first_frame_length, int ball_wait) {
    if (p.action != ACTION_NONE) return;
    p.action = static_cast<uint8_t>(action);
    p.frame = 0;
    p.action_timer = static_cast<int16_t>(first_frame_length);
    match_ball.action_timer = static_cast<int16_t>(ball_wait);
}

// Sends the ball along a new line at its current speed.
void aim_ball(int x, int y) {
    set_move_target(x, y, match_ball);
    match_ball.base_speed = 0;
}

// The longer of the two axes, not the true distance: a line of 40 by 90 counts as 90. It describes
// the line last aimed.
int ball_span() { return std::max(match_ball.span_x, match_ball.span_y); }

// A goalkeeper's long kick leaves the ground every time, another player's in 69 of 100 draws;
// otherwise kick_kind stays as it was. A span of 110 is lofted, 111 is high.
void choose_long_kick_kind(bool keeper) {
    const int draw = random_below(100);
    if (draw > 30 || keeper) match_ball.kick_kind = ball_span() < 111 ? KICK_LOFTED : KICK_HIGH;
}

// The ball goes to a player, who takes it and stops where he is.
void pass_to(int receiver) {
    MatchPlayer& r = match_players[receiver];
    match_ball.mode = BALL_PASSED;
    match_ball.holder = static_cast<int16_t>(receiver);
    match_ball.last_holder = static_cast<int16_t>(receiver);
    r.speed = r.base_speed;
    r.mode = MODE_RESTART_SET_UP;
    set_move_target(r.x, r.y, r);
    const PitchOffset off = facing_offset(r);
    aim_ball(r.x + 2 * off.dx, r.y + 2 * off.dy);
    send_referee_to(match_ball.target_x, match_ball.target_y, REFEREE_OPEN_PLAY);
    match_state.shape_refresh = 1;
    match_state.ball_no_slow_down = 0;
    // The next five calls of challenge_ball merely count this down, so nobody can contest the ball
    // right after it is played.
    match_state.challenge_cooldown = 5;
}

// Leaves the players' modes and targets alone, unlike reset_player_modes. The two running flags
// are read before they are cleared, because they decide whether the banner has to go.
void end_running_move() {
    MatchState& m = match_state;
    for (MatchPlayer& p : match_players) p.in_move = 0;
    if (m.move_running || m.set_piece_running) match_presentation().clear_move_banner();
    m.move_running = 0;
    m.set_piece_running = 0;
}

// Must follow the aiming of the pass, as it bends the target already set. One ground pass in three
// is exposed to the pitch; balls in the air are not.
void apply_pitch_effects(int passer) {
    MatchState& m = match_state;
    MatchPlayer& b = match_ball;
    if (b.kick_kind != KICK_GROUND) return;
    if (random_below(3) != 0) return;
    const int cond = m.pitch_condition;
    const int in = skill_of(passer, SKILL_INSPIRATION), bc = skill_of(passer, SKILL_BALL_CONTROL);
    int tx = b.target_x, ty = b.target_y;
    if (cond == PITCH_ICY || cond == PITCH_WET) {
        // Inspiration 80 and ball control 80 make 120, which escapes the slip for draws of 0 to
        // 120 out of 200. A pass that slips runs on by a third to a fifth of its length: one of 60
        // goes 12 to 20 too far.
        if (in / 2 + bc >= random_below(200)) return;
        const int divisor = 3 + random_below(3);
        tx += (tx - b.x) / divisor;
        ty += (ty - b.y) / divisor;
        aim_ball(tx, ty);
        b.speed = 3;
    } else if (cond == PITCH_MUDDY) {
        if (in >= random_below(150)) return;
        // Mud stops the ball a quarter short, so 60 becomes 45. An axis of 5 or less is left as it
        // is.
        if (b.span_x > 5) tx -= (tx - b.x) / 4;
        if (b.span_y > 5) ty -= (ty - b.y) / 4;
        aim_ball(tx, ty);
        b.speed = 1;
    }
}

}  // namespace

// The upper bound of the draw that the shot's quality has to beat, so higher is harder. Inside the
// band a distance of 30 gives 95 and one of 99 gives 118, which leads up to the 120 used
// everywhere else.
int shot_difficulty(int side, int x, int y) {
    if (match_state.penalty) return 60;
    const int distance = distance_to_goal(side, x);
    if (distance < 100 && y > SHOOTING_BAND_TOP_Y && y < SHOOTING_BAND_BOTTOM_Y) return distance / 3 + 85;
    return 120;
}

int wants_to_shoot() {
    MatchState& m = match_state;
    const int holder = match_ball.holder;
    if (holder < 0) return 0;
    // Half of the calls end here, which spreads the decision to shoot over several steps.
    if (random_below(2) == 1) return 0;
    int range = 80 + random_below(30);
    // A pending restart pass rules the shot out and is used up by doing so; the hold time starts
    // again from zero.
    if (m.restart_pass) {
        m.restart_pass = 0;
        match_players[holder].hold_time = 0;
        return 0;
    }
    const int side = side_of(holder);
    const int x = match_ball.x, y = match_ball.y;
    const bool right = attacks_right(side);
    // From out wide a shot is considered in 3 of 30 draws, and then just from a strip near the
    // goal line being attacked, such as x from 522 to 609 when attacking right.
    if (y < 54 || y > 345) {
        if (random_below(30) < 27) return 0;
        return (right ? x > 521 && x < 610 : x > 30 && x < 117) ? 1 : 0;
    }
    // In front of the goal the range of 80 to 109 grows by up to 34, so central players try from
    // further out.
    if (y >= SHOT_MOUTH_TOP_Y && y <= GOAL_BOTTOM_Y) range += random_below(35);
    return (right ? x > PITCH_LENGTH - range : x < range) ? 1 : 0;
}

void take_shot() {
    MatchState& m = match_state;
    MatchPlayer& b = match_ball;
    const int shooter = b.holder;
    if (shooter < 0) return;
    release_closing_player();
    MatchPlayer& s = match_players[shooter];
    const int side = side_of(shooter);
    const int goal_x = attacked_goal_x(side);
    const bool spot_kick = m.penalty || m.shoot_out;
    const int d = shot_difficulty(side, b.x, b.y);
    if (sounds_at_this_speed()) play_effect(EFFECT_HARD_BALL);
    int c;
    if (spot_kick)
        c = training_factor(TRAINING_PENALTIES, shooter);
    else if (m.direct_free_kick)
        c = training_factor(TRAINING_FREE_KICKS, shooter) / 3;
    else
        c = (training_factor(TRAINING_ATTACKING, shooter) + training_factor(TRAINING_FIVE_A_SIDE, shooter) / 2 + 25) /
            2;
    // Form 100 and a training value of 50 leave the shooting skill unchanged: 60 x 200 x 200 /
    // 40000 = 60. Better form or training raises it in proportion.
    const int q = skill_of(shooter, SKILL_SHOOTING) * (s.form + 100) * (c + 150) / 40000;
    int aim;
    bool keeper_faces = false;
    if (spot_kick) {
        const int draw = random_below(100);
        // The wide aim needs two failures, a draw of q or more and then a one in five chance. With
        // q at 60 that is 40% of a fifth, or 8% of spot kicks; the others go between 174 and 225.
        if (draw < q || random_below(5) != 3)
            aim = 174 + random_below(52);
        else
            aim = 149 + random_below(102);
        const bool on = aim >= SHOT_MOUTH_TOP_Y && aim <= SHOT_MOUTH_BOTTOM_Y;
        if (!m.shoot_out) adjust_rating(shooter, on ? 2 : -1);
        keeper_faces = true;
    } else if (random_below(d) < q) {
        aim = SHOT_MOUTH_TOP_Y + random_below(62);
        adjust_rating(shooter, 2);
        if (random_below(3) == 0) b.kick_kind = KICK_LOFTED;
        ++m.shots_on_target[side];
        keeper_faces = true;
    } else {
        // Three misses in four pass within 25 of the goal mouth and still draw the goalkeeper. The
        // others are redrawn until they fall outside the mouth, and cost the shooter a second
        // rating point.
        if (random_below(20) < 15) {
            if (random_below(2) == 0)
                aim = SHOT_MOUTH_TOP_Y - random_below(25);
            else
                aim = GOAL_BOTTOM_Y + random_below(25);
            keeper_faces = true;
        } else {
            do {
                aim = random_below(640);
            } while (aim >= SHOT_MOUTH_TOP_Y && aim <= GOAL_BOTTOM_Y);
            adjust_rating(shooter, -1);
        }
        ++m.shots_off_target[side];
        adjust_rating(shooter, -1);
        if (random_below(3) == 0) {
            const int high = random_below(2);
            b.kick_kind = high ? KICK_HIGH : KICK_LOFTED;
        }
    }
    m.last_shooter = shooter;
    aim_ball(goal_x, aim);
    start_kick(s, ACTION_KICK, 2, 8);
    stand_still(s);
    b.mode = BALL_SHOT;
    // Has to run before the goalkeeper gets his mode below, because it puts every player back in
    // formation.
    reset_player_modes();
    // A wild miss can be aimed at a y of up to 639, so the referee's target is held within the
    // pitch.
    send_referee_to(b.target_x, std::clamp<int>(b.target_y, 0, PITCH_WIDTH), REFEREE_OPEN_PLAY);
    if (keeper_faces) {
        MatchPlayer& k = match_players[first_index(1 - side)];
        k.mode = MODE_KEEPER_FACING_SHOT;
        const int depth = b.span_x < b.span_y ? 4 : 8;
        const int kx = goal_x == 0 ? depth : PITCH_LENGTH - depth;
        // Follows the shot's line back from the goal to the goalkeeper's depth. With spans of 100
        // and 50 and a depth of 8 he stands 50 x 8 / 100 = 4 to the side of the aim. The lower
        // bound of 1 avoids a division by zero.
        const int ky = aim - (b.span_y * depth / std::max<int>(b.span_x, 1)) * b.step_y;
        set_move_target(kx, std::clamp(ky, 0, PITCH_WIDTH), k);
    }
    b.holder = -1;
    m.shape_refresh = 1;
    m.ball_no_slow_down = 1;
    m.challenge_cooldown = 5;
    if (spot_kick) b.speed = 3;
    // The penalty flag stays set here: challenge_ball still reads it when the goalkeeper tries to
    // save, and clears it once the ball is won.
    m.direct_free_kick = m.corner = m.throw_in = m.thrown_ball = 0;
    m.free_kick_set_up = 0;
    m.restart_in_progress = 0;
    m.keeper_distribution = 0;
}

// One draw r against the quality k settles the pass: completed, given to an opponent, or loose.
// With k at 80 and r from 0 to 209, draws below 170 are completed, 170 to 199 run loose and 200 or
// more reach an opponent.
void play_pass() {
    MatchState& m = match_state;
    MatchPlayer& b = match_ball;
    const int passer = b.holder;
    if (passer < 0) return;
    MatchPlayer& h = match_players[passer];
    const int side = side_of(passer);
    const int slot = slot_of(passer);
    const bool keeper = slot == 0;
    h.hold_time = 0;
    m.officials_timer = 0;
    match_presentation().clear_move_banner();

    // The first case that fits wins, so a corner or throw-in overrides the club's style. The long
    // ball style covers slot 0 too, and therefore the goalkeeper.
    int kind = CHOOSE_ON_WING, count = 6;
    const bool right = attacks_right(side);
    if (m.corner) {
        kind = CHOOSE_IN_BOX;
    } else if (m.throw_in) {
        kind = CHOOSE_RANDOM_NEAR;
        count = 3;
    } else if (slot <= defenders_of(side) && club_of_side(side).passing_style == LONG_BALL_STYLE) {
        kind = CHOOSE_FARTHEST_AHEAD;
        count = 8;
    } else if ((right ? h.x >= 522 : h.x <= 116) && (h.y < 133 || h.y > 266)) {
        kind = CHOOSE_IN_BOX;
    }
    const int receiver = choose_side_player(side, h.x, h.y, count, kind);

    int r = 0;
    if (m.keeper_distribution)
        r = random_below(160);
    else
        r = random_below(210);
    int base;
    if (ball_span() <= 100) {
        base = 2 * training_factor(TRAINING_PASSING, passer) + training_factor(TRAINING_FIVE_A_SIDE, passer);
        // Turns half of these goalkeeper's balls into throws. The flag must be set before `thrown`
        // is read below, which then picks the throwing skill and the throw action.
        if (m.keeper_distribution && random_below(2) == 0) m.throw_in = 1;
    } else {
        base = training_factor(TRAINING_LONG_BALL, passer) + 2 * training_factor(TRAINING_PASSING, passer);
    }
    // n + 1 is the total weight in base and zone together, so f is their average plus 150. Three
    // parts of passing training and one of zone divide by 4; corner and free kick training each
    // add one part and one to the divisor.
    int n = 3;
    if (m.restart_pass) base += training_factor(TRAINING_CORNERS, passer), n = 4;
    if (m.direct_free_kick) base += training_factor(TRAINING_FREE_KICKS, passer), n += 1;
    const bool attacking_half = right ? h.x > 319 : h.x < 321;
    const int zone = training_factor(attacking_half ? TRAINING_ATTACKING : TRAINING_DEFENDING, passer);
    const int f = (base + zone) / (n + 1) + 150;
    const bool thrown = m.throw_in != 0;
    int k = skill_of(passer, thrown ? SKILL_THROWING : SKILL_PASSING) * (h.form + 100) * f / 40000;
    if (!thrown) {
        // On ice a k of 80 drops to somewhere between 68 and 80. Throws never touch the ground
        // first and are spared.
        if (m.pitch_condition == PITCH_ICY) k = k * (85 + random_below(16)) / 100;
        if (m.pitch_condition == PITCH_MUDDY) k = k * (95 + random_below(6)) / 100;
        if (m.pitch_condition == PITCH_WET) k = k * (90 + random_below(11)) / 100;
    }
    if (thrown) {
        // Tested before start_kick, which sets the action itself and would make this check fail.
        if (h.action == ACTION_NONE) m.ball_in_hands = 1;
        start_kick(h, ACTION_THROW, 8, 16);
    } else {
        start_kick(h, ACTION_KICK, 2, 8);
    }

    bool completed = false;
    if (r < k + 90) {
        completed = true;
        m.last_passer = passer;
        stand_still(h);
        pass_to(receiver);
        if (ball_span() > LONG_PASS_SPAN || thrown) {
            adjust_rating(passer, 3);
            if (sounds_at_this_speed()) play_effect(EFFECT_HARD_BALL);
            choose_long_kick_kind(keeper);
        } else {
            if (sounds_at_this_speed()) play_effect(EFFECT_NORMAL_BALL);
            adjust_rating(passer, 1);
        }
        if (thrown) {
            b.kick_kind = KICK_THROWN;
            // Above the height of 25 at which challenge_ball gives up, so a throw cannot be
            // contested until it has dropped.
            b.height = 30;
        }
        apply_pitch_effects(passer);
    } else if (r >= k + 120 || m.restart_in_progress) {
        m.last_passer = -1;
        end_running_move();
        if (sounds_at_this_speed()) play_effect(EFFECT_NORMAL_BALL);
        adjust_rating(passer, -3);
        stand_still(h);
        const MatchPlayer& j = match_players[receiver];
        const int taker = choose_side_player(1 - side, j.x, j.y, 3, CHOOSE_RANDOM_NEAR);
        pass_to(taker);
        if (ball_span() > LONG_PASS_SPAN) {
            choose_long_kick_kind(keeper);
            adjust_rating(passer, -2);
        } else {
            adjust_rating(passer, -3);
        }
        apply_pitch_effects(passer);
    } else {
        m.last_passer = -1;
        end_running_move();
        stand_still(h);
        adjust_rating(passer, -2);
        // A loose ball travels as a shot without a holder, which lets challenge_ball treat it as
        // in flight.
        b.mode = BALL_SHOT;
        b.holder = -1;
        m.last_shooter = passer;
        if (sounds_at_this_speed()) play_effect(EFFECT_NORMAL_BALL);
        int dx, dy;
        // Half of the loose balls scatter evenly by up to 50 each way; the others lean forward,
        // from 20 back to 119 ahead when attacking right.
        if (random_below(2) == 0) {
            const int rx = random_below(100);
            const int ry = random_below(100);
            dx = rx - 50;
            dy = ry - 50;
        } else {
            const int rx = random_below(140);
            const int ry = random_below(140);
            dx = rx - (right ? 20 : 120);
            dy = ry - 70;
        }
        if (thrown) dx /= 2, dy /= 2;
        aim_ball(std::clamp(b.x + dx, 0, PITCH_LENGTH), std::clamp(b.y + dy, 0, PITCH_WIDTH));
        send_referee_to(b.target_x, b.target_y, REFEREE_OPEN_PLAY);
        if (ball_span() > LONG_PASS_SPAN) choose_long_kick_kind(keeper);
        m.shape_refresh = 1;
        m.ball_no_slow_down = 0;
        m.challenge_cooldown = 5;
    }
    h.facing = static_cast<uint8_t>(facing_towards(h.x, h.y, b.target_x, b.target_y, h.facing));
    // Judged after the pass is under way, with the ball's position still where it was struck.
    // is_offside_pass names both players in match_state, and the event below copies them.
    if (completed && !keeper && !thrown && is_offside_pass(passer)) {
        m.state = PHASE_FOUL;
        m.card = CARD_NONE;
        m.offside_restart = 1;
        const MatchPlayer& offender = match_players[m.fouling_player];
        m.offside_x = offender.x;
        m.offside_y = offender.y;
        m.event = MatchEvent{};
        m.event.new_event = 1;
        m.event.offside = 1;
        m.event.offender = m.fouling_player;
        m.event.victim = m.fouled_player;
    }
    // These flags name the pass just played and no later one.
    m.corner = m.throw_in = m.thrown_ball = m.direct_free_kick = 0;
    m.restart_pass = 0;
    m.keeper_distribution = 0;
    m.free_kick_set_up = 0;
    m.restart_in_progress = 0;
}

// The line is the deepest outfield defender, moved 4 towards his goal and never beyond the halfway
// line. With that defender at x = 120 and his goal at x = 0 the line is 116: an attacker at 115 is
// beyond it, one at 116 is not.
int is_offside_pass(int passer) {
    MatchState& m = match_state;
    if (m.offside_pause > 0 || m.shoot_out || m.penalty) return 0;
    const int attack = side_of(passer), defence = 1 - attack;
    int chance = 50;
    // Each attacker beyond the line is noticed with this chance in 100: 50 without the trap, 65
    // with it and a training factor of 100.
    if (club_of_side(defence).offside_trap == 1)
        chance = training_factor(TRAINING_OFFSIDE, first_index(defence)) / 10 + 55;
    const bool defends_left = attacks_right(defence);
    int line = defends_left ? PITCH_LENGTH : 0;
    for (int s = 1; s < TEAM_PLAYERS; ++s) {
        const MatchPlayer& p = match_players[first_index(defence) + s];
        if (!is_on_pitch(p)) continue;
        line = defends_left ? std::min<int>(line, p.x) : std::max<int>(line, p.x);
    }
    if (defends_left)
        line = std::min(line - 4, CENTRE_X);
    else
        line = line >= 316 ? line + 4 : CENTRE_X;
    auto beyond = [&](int x) { return defends_left ? x < line : x > line; };
    if (beyond(match_players[passer].x)) return 0;
    for (int s = 1; s < TEAM_PLAYERS; ++s) {
        const int i = first_index(attack) + s;
        if (i == passer) continue;
        const MatchPlayer& p = match_players[i];
        if (!is_on_pitch(p) || !beyond(p.x)) continue;
        if (random_below(100) >= chance) continue;
        const bool past_ball = defends_left ? p.x < match_ball.x : p.x > match_ball.x;
        if (!past_ball) continue;
        m.fouled_player = first_index(defence) + 1;
        m.fouling_player = i;
        return 1;
    }
    return 0;
}

// Walks through the challenging side by slot and lets each player within reach try, until one wins
// the ball or a foul ends the call. The result stays 0 for a foul or a parry, as nobody then takes
// the ball.
int challenge_ball(int kind) {
    MatchState& m = match_state;
    MatchPlayer& b = match_ball;
    const int o5 = random_below(5);
    const int bonus = o5 == 2 ? 0 : 1;
    const int extra = m.pitch_condition == PITCH_ICY ? 30 : (m.pitch_condition == PITCH_MUDDY ? 15 : 0);
    if (m.challenge_cooldown > 0) {
        --m.challenge_cooldown;
        if (m.challenge_interval > 0) --m.challenge_interval;
        return 0;
    }
    // The interval of 7 to 13 calls holds back tackles at a player's feet; balls in flight may be
    // contested regardless of it.
    if (kind == CHALLENGE_AT_FEET && m.challenge_interval > 0) {
        --m.challenge_interval;
        return 0;
    }
    m.challenge_interval = 7 + random_below(7);
    const int holder = b.holder;
    int protection = 50;
    if (b.mode == BALL_AT_FEET && holder >= 0) {
        const MatchPlayer& h = match_players[holder];
        const int skills =
            (training_factor(TRAINING_BALL_SKILLS, holder) + training_factor(TRAINING_SOLO_RUNS, holder)) / 2;
        protection = skill_of(holder, SKILL_TACKLING) * (skill_of(holder, SKILL_BALL_CONTROL) + 150) * (skills + 150) /
                     40000 * h.form / 100;
        // A holder who has reached his target is half as well protected, so standing still with
        // the ball invites a tackle.
        if (points_close(h.x, h.y, h.target_x, h.target_y, 1)) protection /= 2;
    }
    if (b.height > 25) return 0;
    // Taken from last_holder because a shot has no holder. pass_to has already set it to the
    // receiver, so a pass is contested by the receiver's opponents.
    const int challengers = 1 - (b.last_holder >= 0 ? side_of(b.last_holder) : 0);
    // 0 hard, 1 normal, 2 soft; a byte out of range plays normal.
    const int byte = club_of_side(challengers).tackling_style;
    const int style = byte <= 2 ? byte : 1;
    const int tackle_style = (1 - style) * 10;
    const bool in_flight = b.mode == BALL_PASSED || b.mode == BALL_SHOT;
    for (int s = 0; s < TEAM_PLAYERS; ++s) {
        const int ci = first_index(challengers) + s;
        MatchPlayer& c = match_players[ci];
        if (!is_on_pitch(c)) continue;
        const bool keeper = s == 0;
        int strength;
        bool reach;
        if (keeper) {
            strength = skill_of(ci, SKILL_KEEPING);
            if (m.rigged[challengers]) strength /= 3;
            const int front = attacks_right(challengers) ? 6 : -6;
            reach = points_close(b.x, b.y, c.x, c.y + front, 3) != 0;
        } else {
            if (b.height > 3) continue;
            // Outfield players get every other step at a ball in flight, the goalkeeper every
            // step.
            if (in_flight && (m.step_counter & 1) != 0) continue;
            // With training 50 and tackling 60 a normal tackler has 60, a hard one 78 and a soft
            // one 42.
            strength = (training_factor(TRAINING_DEFENDING, ci) + 150) *
                       ((tackle_style * 3 + 100) * skill_of(ci, SKILL_TACKLING)) / 20000;
            reach = points_close(b.x, b.y, c.x, c.y, 2) != 0;
        }
        if (!reach || ci == holder) continue;
        int force = strength * c.form / 100;
        if (m.pitch_condition == PITCH_ICY || m.pitch_condition == PITCH_WET) {
            if (skill_of(ci, SKILL_BALL_CONTROL) < random_below(150))
                force = m.pitch_condition == PITCH_ICY ? force * 4 / 5 : force * 9 / 10;
        }
        int t = tackle_style;
        switch (player_of(ci).character) {
            case 0:
                force = force * 4 / 5, t -= 5;
                break;
            case 1:
                force = force * 9 / 10, t -= 2;
                break;
            case 3:
                force = force * 11 / 10, t += 3;
                break;
            case 4:
                force = force * 12 / 10, t += 6;
                break;
            default:
                break;
        }
        if (in_flight) t = 0;
        if (m.penalty && keeper) {
            force -= 30;
            // Set whether or not he saves it, so a goalkeeper who is beaten gets no second try as
            // the ball goes past.
            m.challenge_cooldown = 50;
        }
        if (!keeper && c.action == ACTION_NONE && kind == CHALLENGE_AT_FEET && random_below(10) == 0)
            start_kick(c, ACTION_SLIDE, 4, b.action_timer);
        // Equal force and protection win 50 times in 120; force 80 against protection 60 wins 60
        // times.
        const bool win = random_below(120) < (force - protection) / 2 + 50;
        if (win) {
            if (!keeper && random_below(10) < 4) start_kick(c, ACTION_SLIDE, 4, b.action_timer);
            m.shape_refresh = 1;
            m.last_passer = -1;
            reset_player_modes();
            match_presentation().clear_move_banner();
            m.penalty = 0;
            // Keeping 90 fails to hold the ball for 29 of 120 draws. A parry then needs two more
            // draws to succeed, the first of them waived away from the middle of the goal;
            // otherwise he still catches it.
            if (keeper && in_flight && skill_of(ci, SKILL_KEEPING) < random_below(120)) {
                const bool off_middle = b.y < 185 || b.y > 215 || random_below(7) > 4;
                if (off_middle && random_below(2) == 0) {
                    b.mode = BALL_SHOT;
                    const int px = b.x < 321 ? 0 : PITCH_LENGTH;
                    int py = 0;
                    if (b.y < 201)
                        py = 159 - random_below(20);
                    else
                        py = 241 + random_below(20);
                    aim_ball(px, py);
                    b.holder = -1;
                    // Makes the goalkeeper's side the last to have the ball, so the attackers are
                    // the ones who may challenge for the rebound.
                    b.last_holder = static_cast<int16_t>(ci);
                    m.challenge_cooldown = 5;
                    return 0;
                }
            }
            // Even a won tackle can be a foul. Tackling 60 on a dry pitch with t at 0 fouls for 29
            // of 220 draws; with t at 16 it is 157 of 348, and with t at -10 it cannot happen.
            if (!keeper && kind == CHALLENGE_AT_FEET &&
                skill_of(ci, SKILL_TACKLING) + 130 < random_below(8 * t + extra + 220)) {
                commit_foul(holder, ci, bonus);
                return 0;
            }
            adjust_rating(ci, 1);
            if (holder >= 0) adjust_rating(holder, -1);
            b.holder = static_cast<int16_t>(ci);
            b.last_holder = static_cast<int16_t>(ci);
            return 1;
        }
        if (!keeper && kind == CHALLENGE_AT_FEET && holder >= 0 &&
            skill_of(ci, SKILL_TACKLING) + 300 < random_below(8 * t + extra + 350)) {
            commit_foul(holder, ci, bonus);
            // The losing path has not reset the players' modes, so the two goalkeepers are put
            // back in formation here.
            match_players[0].mode = MODE_IN_FORMATION;
            match_players[TEAM_PLAYERS].mode = MODE_IN_FORMATION;
            m.shape_refresh = 1;
            if (m.card != CARD_NONE) return 0;
        }
    }
    return 0;
}

}  // namespace vlm2
