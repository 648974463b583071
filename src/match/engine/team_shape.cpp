// Team shape and player decisions.
#include "match/engine/team_shape.h"

#include <algorithm>

#include "match/engine/engine_common.h"
#include "match/engine/match_hooks.h"
#include "match/engine/player_movement.h"
#include "records/random.h"
#include "records/tactic_records.h"

namespace vlm2 {

namespace {

// Turns the ball's area and the side on the ball into a place for each player, and starts the
// players towards it. update_team_shape notices a change, set_formation_targets writes targets for
// both sides, and plan_player_moves sets the players going. They work together through
// decision_timer: above 0 it delays the start, 0 starts the move, -1 means under way, and lower
// values are a rest that counts back up to -1. Code that changes the play without moving the ball
// to another area has to set shape_refresh, or the old targets stand.
constexpr bool is_kick_off_set(int set) { return set == SET_KICKING_OFF || set == SET_DEFENDING_KICK_OFF; }

// The set a side attacking x = 0 uses for an open-play set of the other frame.
int mirrored_set(int set) {
    if (set < SET_DEFENDING_AREA_0) return PITCH_AREAS - 1 - set;
    if (set < SET_TAKING_TOP_CORNER) return 2 * PITCH_AREAS - 1 - (set - PITCH_AREAS);
    return set;
}

void start_for_target(int index) {
    MatchPlayer& p = match_players[index];
    const int side = side_of(index);
    int tx = p.target_x, ty = p.target_y;
    if (p.mode == MODE_CLOSING && match_ball.holder >= 0) {
        // Goal-side of the holder, further off the longer he will keep the ball.
        const MatchPlayer& h = match_players[match_ball.holder];
        ty = h.y;
        // A hold time of 30 puts him 40 behind the holder on his own goal's side; below 3 he goes
        // straight to the holder.
        tx = std::clamp(h.x - forward_sign(side) * (h.hold_time / 3) * 4, 0, PITCH_LENGTH);
    } else if (p.instruction == 5 && p.marked < MATCH_PLAYERS && side_of(p.marked) != side) {
        const MatchPlayer& o = match_players[p.marked];
        // Marking applies while the opponent is heading for the marker's own half. It follows his
        // target, not his present place, and keeps 14 on the goal side.
        const bool in_own_half = attacks_right(side) ? o.target_x < CENTRE_X : o.target_x >= CENTRE_X + 1;
        if (in_own_half && is_on_pitch(o)) {
            tx = o.target_x - forward_sign(side) * 14;
            ty = o.target_y;
        }
    }
    set_move_target(tx, ty, p);
    p.speed = p.base_speed;
    p.decision_timer = -1;
}

// One time in five the player drifts towards the ball at half speed. Otherwise he may drop back to
// defend, or rests where he is.
void decide_anew(int index) {
    MatchPlayer& p = match_players[index];
    const int side = side_of(index);
    const int roll = random_below(5);
    if (roll == 0) {
        set_move_target(match_ball.x, match_ball.y, p);
        p.speed = static_cast<int8_t>((p.base_speed + 1) / 2);
        p.decision_timer = static_cast<int16_t>(5 + random_below(5));
        return;
    }
    if (roll == 1 || roll == 2) {
        const int draw = random_below(10);
        const int holder = match_ball.holder;
        if (draw > 4 && holder >= 0 && side_of(holder) != side) {
            const int slot = slot_of(index);
            const bool ball_in_own_half = attacks_right(side) ? match_ball.x < CENTRE_X : match_ball.x > CENTRE_X;
            if (slot >= 1 && slot <= defenders_of(side) && ball_in_own_half) {
                const MatchPlayer& h = match_players[holder];
                // Halfway between his own goal line and the holder: with the goal at x = 0 and the
                // holder at 200 he drops to 100, but not nearer to the line than 20.
                int tx = (own_goal_x(side) + h.x) / 2;
                tx = attacks_right(side) ? std::max(tx, 20) : std::min(tx, 620);
                const int ty = std::clamp(p.y + 30 * sign_of(h.y - p.y), 10, 390);
                set_move_target(tx, ty, p);
                p.decision_timer = static_cast<int16_t>(5 + random_below(5));
            }
            // Leaves the timer at -1, so a player who is no defender, or whose half is not under
            // threat, decides again at the next planning.
            return;
        }
    }
    // Gives -20 to -1. The longest rest takes 19 plannings to climb back to -1.
    p.decision_timer = static_cast<int16_t>(random_below(20) - 20);
}

}  // namespace

int team_style_of(int side) {
    const int style = club_of_side(side).team_style;
    return style <= STYLE_ATTACKING ? style : STYLE_NORMAL;
}

int update_team_shape() {
    MatchState& m = match_state;
    if (m.free_kick_set_up || m.penalty) return m.shape_key;
    // A loose ball still counts for the side that had it last, so the teams keep their shape
    // during a shot.
    const int holder = match_ball.holder >= 0 ? match_ball.holder : match_ball.last_holder;
    const int on_ball = holder >= 0 ? side_of(holder) : 0;
    const int area = pitch_area(match_ball.x, match_ball.y);
    m.ball_area = area;
    if (area < 0) return -1;
    const int key = area + PITCH_AREAS * on_ball;
    // Without this check the targets and their random delays would be drawn anew at each call, and
    // players would keep restarting.
    if (key == m.shape_key && !m.shape_refresh) return key;
    m.shape_refresh = 0;
    m.shape_key = key;
    set_formation_targets(0, on_ball == 0 ? area : PITCH_AREAS + area);
    set_formation_targets(1, on_ball == 1 ? area : PITCH_AREAS + area);
    plan_player_moves();
    return key;
}

void set_formation_targets(int side, int set) {
    if (set < 0 || set >= POSITION_SETS) return;
    const bool right = attacks_right(side);
    const int used = !right && set < SET_TAKING_TOP_CORNER ? mirrored_set(set) : set;
    const PositionSet& positions = match_state.formations[side].sets[used];
    const int d = defenders_of(side), mids = midfielders_of(side);
    const int style = team_style_of(side);
    const int fwd = forward_sign(side);
    for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
        MatchPlayer& p = match_players[first_index(side) + slot];
        if (!is_on_pitch(p)) continue;
        // A kick-off places everyone, whatever he was doing. Otherwise players in a special mode
        // or a rehearsed move keep their own targets.
        if (!is_kick_off_set(set) && (p.mode != MODE_IN_FORMATION || p.in_move)) continue;
        int tx = positions.position[slot].x, ty = positions.position[slot].y;
        // The positions are stored for a side attacking right; the other side's are turned by half
        // a circle.
        if (!right) tx = PITCH_LENGTH - tx, ty = PITCH_WIDTH - ty;
        p.decision_timer = 0;
        p.speed = p.base_speed;
        if (set < SET_TAKING_TOP_CORNER && slot > 0) {
            if (set < SET_DEFENDING_AREA_0) {
                if (style == STYLE_ATTACKING) tx += 20 * fwd;
                // Kept as the club's tactics have always played it: the
                // deep shift covers slots 1 to D - 1, the lighter one D to D + M - 1.
                if (style == STYLE_DEFENSIVE && slot >= 1 && slot <= d - 1) tx -= 30 * fwd;
                if (style == STYLE_DEFENSIVE && slot >= d && slot <= d + mids - 1) tx -= 15 * fwd;
            } else if (style == STYLE_DEFENSIVE) {
                tx -= 30 * fwd;
            }
        }
        if (set < SET_TAKING_TOP_CORNER) {
            // Staggers the starts by up to 19 plannings, so that the team does not set off as one.
            // Set pieces keep the 0 from above and start without delay.
            p.decision_timer = static_cast<int16_t>(random_below(20));
            switch (p.instruction) {
                case 1:
                    tx += 45 * fwd;
                    break;
                case 2:
                    tx -= 45 * fwd;
                    break;
                case 3:
                    // The sign follows the direction of attack, so the instruction means the same
                    // flank from the player's own view at either end.
                    ty -= 45 * fwd;
                    break;
                case 4:
                    ty += 45 * fwd;
                    break;
                default:
                    break;
            }
        }
        // A target past a line is brought 10 inside it, while one exactly on the line stays: x =
        // -5 becomes 10, x = 0 remains 0.
        if (tx > PITCH_LENGTH) tx = 630;
        if (tx < 0) tx = 10;
        if (ty < 0) ty = 10;
        if (ty > PITCH_WIDTH) ty = 390;
        p.target_x = static_cast<int16_t>(tx);
        p.target_y = static_cast<int16_t>(ty);
    }
}

void plan_player_moves() {
    const MatchState& m = match_state;
    for (int i = 0; i < MATCH_PLAYERS; ++i) {
        MatchPlayer& p = match_players[i];
        if ((p.mode != MODE_IN_FORMATION && p.mode != MODE_CLOSING) || !is_on_pitch(p) || p.action != ACTION_NONE)
            continue;
        if (p.decision_timer > 0) {
            --p.decision_timer;
        } else if (p.decision_timer == 0) {
            start_for_target(i);
        } else if (p.decision_timer < -1) {
            ++p.decision_timer;
        } else if (!p.in_move) {
            const int span = std::max(p.span_x, p.span_y);
            // Taking half as many steps again as the line is long counts as arriving, so a player
            // who misses his exact target does not get stuck.
            const bool arrived = on_target(p) || p.line_steps >= span * 3 / 2;
            if (arrived && !is_goalkeeper_index(i) && m.state == PHASE_OPEN_PLAY && m.restart_countdown == 0)
                decide_anew(i);
        }
    }
}

// Covers the goalkeepers as well, so a caller that wants a special mode has to assign it
// afterwards.
void reset_player_modes() {
    MatchState& m = match_state;
    for (MatchPlayer& p : match_players) {
        p.mode = MODE_IN_FORMATION;
        // A target on or behind a goal line is dropped and the player stops where he is, with the
        // timer at 0 so that the next planning starts him afresh.
        if (p.target_x <= 0 || p.target_x >= PITCH_LENGTH) {
            set_move_target(p.x, p.y, p);
            p.decision_timer = 0;
            p.hold_time = 0;
        }
        p.in_move = 0;
    }
    if (m.move_running || m.set_piece_running) {
        m.move_running = 0;
        m.set_piece_running = 0;
        match_presentation().clear_move_banner();
    }
}

}  // namespace vlm2
