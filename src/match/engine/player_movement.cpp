// Movement, ball flight, line tests, officials and player searches.
#include "match/engine/player_movement.h"

#include <algorithm>
#include <cstdlib>

#include "match/engine/engine_common.h"
#include "match/engine/match_hooks.h"
#include "records/random.h"

namespace vlm2 {

// Moves the players, ball and officials over the pitch in whole units, and answers who stands
// nearest to, ahead of or beyond a point. A target is set by laying a line from the object's
// position, and take_unit_step then walks that line one unit at a time; changing the target fields
// alone would leave the old line in force. step_players advances the shared sub_step_phase, which
// move_officials reads afterwards. move_ball hands control back to the engine by changing
// match_state.state when the ball leaves the pitch.
const std::array<std::array<uint8_t, 10>, 11> STEP_PATTERN = {{
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 0, 0, 0, 0, 1, 0, 0},
    {0, 1, 0, 0, 1, 0, 0, 1, 0, 0},
    {1, 0, 1, 0, 0, 1, 0, 1, 0, 0},
    {0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
    {0, 1, 0, 1, 1, 0, 1, 0, 1, 1},
    {1, 0, 1, 1, 0, 1, 1, 0, 1, 1},
    {1, 1, 0, 1, 1, 1, 1, 0, 1, 1},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
}};

// Heights are indexed by steps. The rising and thrown profiles count from the kick, while
// high_falling counts the steps left to the landing, so it plays backwards and its dips near the
// start are the last bounces. The lofted profile serves both ends of a kick.
const BallHeightProfiles BALL_HEIGHT_PROFILES = {
    {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 10, 11, 11, 11, 12, 12, 12, 13, 13, 13},
    {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 11, 12, 13, 13, 14, 15, 15, 16, 16, 17, 17, 18, 18, 19,
     19, 20, 20, 20, 21, 21, 22, 22, 22, 23, 23, 24, 24, 24, 25, 25, 25, 26, 26, 26, 27, 27, 27, 27, 28},
    {1,  1,  2,  3,  4,  3,  2,  3,  5,  7,  8,  9,  9,  8,  7,  5,  3,  2,  2,  4,
     6,  8,  10, 11, 12, 13, 14, 14, 15, 16, 17, 17, 18, 19, 19, 20, 21, 22, 22, 23,
     23, 24, 24, 25, 25, 26, 26, 26, 27, 27, 27, 28, 28, 28, 28, 29, 29, 29, 30, 30},
    {30, 30, 29, 29, 29, 28, 28, 28, 28, 27, 27, 27, 26, 26, 26, 25, 25, 24, 24, 23, 23,
     22, 22, 21, 20, 19, 19, 18, 17, 17, 16, 15, 14, 14, 13, 12, 11, 10, 8,  6,  4,  2},
};

// Ordered by direction: 0 faces smaller y, 2 larger x, 4 larger y and 6 smaller x, the numbering
// that facing_towards returns times 7.
const std::array<PitchOffset, 8> FACING_OFFSETS = {{
    {0, -5},
    {4, -4},
    {5, 0},
    {4, 4},
    {0, 5},
    {-4, 4},
    {-4, 0},
    {-4, -4},
}};

namespace {

// Both marker distances lie far above the longest real one on the pitch, 640 * 640 + 400 * 400 =
// 569600, so sorting puts marked players behind the usable ones.
constexpr int SENT_OFF_DISTANCE = 20'000'000;
constexpr int ON_POINT_DISTANCE = 30'000'000;
constexpr int16_t LINE_STEPS_CAP = 30000;

// Tells the 22 players from the ball and the officials by address, as they share one type.
bool is_player(const MatchPlayer& object) {
    return &object >= match_players.data() && &object < match_players.data() + MATCH_PLAYERS;
}

// Starts a fresh line from the current position. From (100, 100) to (110, 104) the steps are +1
// and +1 and the spans 11 and 5. Old errors and step counts must go, or the walk would begin
// partway through another line.
void set_line(int x, int y, MatchPlayer& o) {
    const int dx = x - o.x, dy = y - o.y;
    o.target_x = static_cast<int16_t>(x);
    o.target_y = static_cast<int16_t>(y);
    o.line_end_x = o.target_x;
    o.line_end_y = o.target_y;
    o.step_x = static_cast<int16_t>(sign_of(dx));
    o.step_y = static_cast<int16_t>(sign_of(dy));
    o.span_x = static_cast<int16_t>(std::abs(dx) + 1);
    o.span_y = static_cast<int16_t>(std::abs(dy) + 1);
    o.error_x_major = o.error_y_major = 0;
    o.line_steps = 0;
    o.decision_timer = 0;
}

// The ball the officials and goalkeepers look at.
void face_ball(MatchPlayer& p) {
    p.facing = static_cast<uint8_t>(facing_towards(p.x, p.y, match_ball.x, match_ball.y, p.facing));
}

// Lengths are in sub-steps, and the last frame is held longest: a fallen player lies on frame 3
// for 28 of them, over nine calls of step_players.
int action_frame_length(int action, int frame) {
    const bool shoot_out = match_state.shoot_out != 0;
    switch (action) {
        case ACTION_KICK:
            return 2;
        case ACTION_FALL:
            return frame == 3 ? 28 : 12;
        case ACTION_DIVE_UP:
        case ACTION_DIVE_DOWN:
            return frame == 5 ? 20 : (shoot_out ? 2 : 4);
        case ACTION_SLIDE:
            return frame == 4 ? 28 : (shoot_out ? 2 : 4);
        case ACTION_THROW:
            return frame == 5 ? 12 : 4;
        default:
            return 1;
    }
}

int last_action_frame(int action) {
    switch (action) {
        case ACTION_KICK:
        case ACTION_SLIDE:
            return 4;
        case ACTION_FALL:
            return 3;
        default:
            return 5;
    }
}

void step_action(MatchPlayer& p) {
    if (--p.action_timer > 0) return;
    const int next = p.frame + 1;
    if (next > last_action_frame(p.action)) {
        const int ended = p.action;
        p.action = ACTION_NONE;
        p.action_timer = 1;
        p.frame = STANDING_FRAME;
        // The action may have begun partway along a line, so the walk is laid anew from where he
        // stands now. After a fall or a dive no new line is laid.
        if (ended == ACTION_KICK || ended == ACTION_SLIDE || ended == ACTION_THROW)
            set_move_target(p.target_x, p.target_y, p);
        return;
    }
    p.frame = static_cast<uint8_t>(next);
    p.action_timer = static_cast<int16_t>(action_frame_length(p.action, next));
    // The player stops counting as fallen when his last frame begins, not when it ends. The floor
    // of 0 covers a count that has already been cleared elsewhere.
    if (p.action == ACTION_FALL && next == 3) match_state.fallen_players = std::max(0, match_state.fallen_players - 1);
    if (p.action == ACTION_THROW && next == 5) match_state.ball_in_hands = 0;
}

void face_on_target(int index, MatchPlayer& p) {
    const MatchState& m = match_state;
    if (m.shoot_out) {
        p.facing = static_cast<uint8_t>(facing_towards(p.x, p.y, 10, CENTRE_Y, p.facing));
    } else if (is_goalkeeper_index(index) || m.state == PHASE_KICK_OFF) {
        p.facing = static_cast<uint8_t>(facing_towards(p.x, p.y, CENTRE_X, CENTRE_Y, p.facing));
    } else if (m.state == PHASE_RESTART_WAIT || (m.state == PHASE_OPEN_PLAY && m.restart_countdown > 0)) {
        face_ball(p);
    }
}

void keeper_may_dive(MatchPlayer& p) {
    const MatchState& m = match_state;
    const bool spot_kick = m.penalty || m.shoot_out;
    // For a spot kick the keeper reacts within 45 units per axis instead of 25, and also dives for
    // a ball aimed straight at him.
    const int reach = spot_kick ? 45 : 25;
    if (std::abs(match_ball.x - p.x) >= reach || std::abs(match_ball.y - p.y) >= reach) return;
    if (!spot_kick && std::abs(match_ball.target_y - p.y) <= 10) return;
    // The side is chosen by where the ball is going, not by where it is now.
    p.action = p.y <= match_ball.target_y ? ACTION_DIVE_DOWN : ACTION_DIVE_UP;
    p.frame = 0;
    p.action_timer = static_cast<int16_t>(m.shoot_out ? 2 : 4);
}

void step_one_player(int index) {
    MatchPlayer& p = match_players[index];
    MatchState& m = match_state;
    // A running action comes before walking and advances on every sub-step, whatever the player's
    // speed.
    if (p.action != ACTION_NONE) {
        step_action(p);
        return;
    }
    if (p.mode == MODE_KEEPER_FACING_SHOT) {
        keeper_may_dive(p);
        if (p.action != ACTION_NONE) return;
    }
    const int level = std::clamp<int>(p.speed, 0, 10);
    // The row is the speed and the column the phase: speed 7 has seven ones, so he moves on 7 of
    // 10 sub-steps. Row 0 still holds a single one.
    if (STEP_PATTERN[level][m.sub_step_phase] == 0) return;
    if (--p.action_timer <= 0) {
        p.frame = static_cast<uint8_t>(p.frame >= 5 ? 0 : p.frame + 1);
        p.action_timer = 4;
    }
    if (on_target(p)) {
        p.frame = STANDING_FRAME;
        face_on_target(index, p);
        return;
    }
    // The line is used up though he is not on his target. Before a kick-off or set piece he must
    // still arrive, so a new line is laid; otherwise he stands and watches the ball.
    if (!take_unit_step(p)) {
        if (m.state == PHASE_KICK_OFF || m.state == PHASE_SET_PIECE_SET_UP)
            set_move_target(p.target_x, p.target_y, p);
        else
            p.frame = STANDING_FRAME;
        face_ball(p);
    }
}

// Keeps the attacking side's midfielders and attackers level with the
// defending side's last defender (or the ball), never past halfway.
void apply_onside_rule() {
    MatchState& m = match_state;
    // With nobody yet shown on the ball, the home side counts as attacking.
    const int attack = m.shown_holder >= 0 ? side_of(m.shown_holder) : 0;
    const int defence = 1 - attack;
    const bool defends_left = attacks_right(defence);
    // Starts at the far end so that the first defender found replaces it. With no defender left on
    // the pitch there is no line, and the rule does nothing.
    int line = defends_left ? PITCH_LENGTH : 0;
    bool any = false;
    for (int s = 1; s <= defenders_of(defence); ++s) {
        const MatchPlayer& d = match_players[first_index(defence) + s];
        if (!is_on_pitch(d)) continue;
        line = defends_left ? std::min<int>(line, d.x) : std::max<int>(line, d.x);
        any = true;
    }
    if (!any) return;
    line = defends_left ? std::min<int>(line, match_ball.x) : std::max<int>(line, match_ball.x);
    line = defends_left ? std::min(line, CENTRE_X) : std::max(line, CENTRE_X);
    for (int s = defenders_of(attack) + 1; s < TEAM_PLAYERS; ++s) {
        MatchPlayer& p = match_players[first_index(attack) + s];
        if (!is_on_pitch(p) || p.mode == MODE_ON_BALL || p.in_move) continue;
        const bool beyond = defends_left ? p.x < line : p.x > line;
        // With the left goal defended, the last defender at x = 90 and the ball at 200, the line
        // is 90, and an attacker at 80 is sent back to 95.
        if (beyond) set_move_target(defends_left ? line + 5 : line - 5, p.y, p);
    }
}

void height_for_kick(MatchPlayer& b) {
    const int span = std::max(b.span_x, b.span_y);
    const int taken = b.line_steps;
    const int left = std::max(0, span - taken);
    const int before = b.height;
    const auto& profiles = BALL_HEIGHT_PROFILES;
    switch (b.kick_kind) {
        case KICK_GROUND:
            b.height = 1;
            break;
        case KICK_LOFTED:
            if (taken < 30) b.height = profiles.lofted[taken];
            // This second test overrides the first near the end. A kick of span 100 climbs to 13,
            // holds it, and falls over its last 29 steps. The span / 2 test lets a short kick of
            // span 20 rise for its first 10 steps before it falls.
            if (left < 30 && taken > span / 2) b.height = profiles.lofted[left];
            break;
        case KICK_HIGH:
            if (taken < 50) b.height = profiles.high_rising[taken];
            if (left < 60 && taken > span / 2) b.height = profiles.high_falling[left];
            break;
        case KICK_THROWN:
            // A throw on a steep line keeps its height; past the end of the
            // profile the ball has come down.
            if (b.span_x >= b.span_y) b.height = taken < 42 ? profiles.thrown[taken] : 1;
            break;
        default:
            break;
    }
    // Once down, the ball rolls for the rest of its line instead of following the profile again.
    // The bounces of a high kick stay at 2 or more, so they do not trigger this.
    if (b.height <= 1 && before > 1) b.kick_kind = KICK_GROUND;
}

void set_ball_speed_from_distance(MatchPlayer& b) {
    if (match_state.ball_no_slow_down) return;
    const int span = std::max(b.span_x, b.span_y);
    const int taken = b.line_steps;
    // With a span of 60 the speed drops to 2 after 41 steps, to 1 after 51 and to -1 after 56,
    // which move_ball plays as one unit every second sub-step.
    if (taken + 5 > span)
        b.speed = -1;
    else if (taken + 10 > span)
        b.speed = 1;
    else if (taken + 20 > span && taken > 5)
        b.speed = 2;
}

// The ball has crossed an end line or a touchline in open play.
void test_ball_lines() {
    MatchState& m = match_state;
    MatchPlayer& b = match_ball;
    // Lets the ball cross untested for this many open-play sub-steps.
    if (m.end_line_delay > 0) {
        --m.end_line_delay;
        return;
    }
    // An end line wins over a touchline when the ball leaves at a corner of the pitch.
    const bool end_line = b.x <= 0 || b.x >= PITCH_LENGTH;
    const bool touchline = !end_line && (b.y <= 0 || b.y >= PITCH_WIDTH);
    if (!end_line && !touchline) return;
    // Kept before the mode is overwritten, because the scorer depends on whether the ball was
    // carried, passed or shot.
    const int was = b.mode;
    b.x = static_cast<int16_t>(std::clamp<int>(b.x, 0, PITCH_LENGTH));
    b.y = static_cast<int16_t>(std::clamp<int>(b.y, 0, PITCH_WIDTH));
    // The ball stops where it went out; the restart puts it in place.
    set_line(b.x, b.y, b);
    b.mode = BALL_LOOSE;
    b.kick_kind = KICK_GROUND;
    b.height = 1;
    if (touchline) {
        m.state = PHASE_THROW_IN;
        return;
    }
    m.penalty = 0;
    const int last_side = b.last_holder >= 0 ? side_of(b.last_holder) : 0;
    if (is_goal_mouth(b.y)) {
        // A ball walked or passed in is scored by whoever played it last.
        if (was == BALL_AT_FEET && b.holder >= 0)
            m.last_shooter = b.holder;
        else if (was == BALL_PASSED)
            m.last_shooter = m.last_passer >= 0 ? m.last_passer : b.last_holder;
        if (m.last_shooter < 0) m.last_shooter = b.last_holder;
        m.state = PHASE_GOAL;
        return;
    }
    if (last_side == 1) match_presentation().play_effect(EFFECT_OOH);
    // Finds the side attacking this end. If home attacks right and the ball goes out at x = 640
    // off a home player, it is a goal kick; off an away player it is a corner.
    const int attacking_here = b.x <= 0 ? (attacks_right(0) ? 1 : 0) : (attacks_right(0) ? 0 : 1);
    m.state = last_side == attacking_here ? PHASE_GOAL_KICK : PHASE_CORNER;
}

int offside_line_of(bool left) {
    // The side defending x = 0 is the one attacking x = 640, and the other way round.
    const int side = left ? (attacks_right(0) ? 0 : 1) : (attacks_right(0) ? 1 : 0);
    int x = left ? PITCH_LENGTH : 0;
    // The keeper at slot 0 is left out. If no outfield player remains, the far end line is
    // returned, and the two callers limit it.
    for (int s = 1; s < TEAM_PLAYERS; ++s) {
        const MatchPlayer& p = match_players[first_index(side) + s];
        if (!is_on_pitch(p)) continue;
        x = left ? std::min<int>(x, p.x) : std::max<int>(x, p.x);
    }
    return x;
}

bool official_busy(const MatchPlayer& o) { return o.action != ACTION_NONE; }

void send_linesman(MatchPlayer& l, int x, int y) {
    if (match_state.linesmen_facing)
        set_move_target(x, y, l);
    else
        set_linesman_target(x, y, l);
}

void animate_official(MatchPlayer& o, bool referee) {
    if (--o.action_timer > 0) return;
    if (!official_busy(o)) {
        o.frame = static_cast<uint8_t>(o.frame >= 5 ? 0 : o.frame + 1);
        o.action_timer = 4;
        return;
    }
    // The signal's long frame is held for 40 ticks by the referee and 200 by a linesman.
    const int next = o.frame + 1;
    const int last = referee ? 2 : 4;
    if (next > last) {
        o.action = ACTION_NONE;
        o.frame = STANDING_FRAME;
        o.action_timer = 4;
        // Gives back the count that signal_referee added, so the two must stay paired.
        if (referee) match_state.fallen_players = std::max(0, match_state.fallen_players - 1);
        return;
    }
    o.frame = static_cast<uint8_t>(next);
    o.action_timer = static_cast<int16_t>(referee ? (next == 2 ? 40 : 8) : (next == 3 ? 200 : 8));
}

void step_official(MatchPlayer& o, bool referee, bool top) {
    MatchState& m = match_state;
    animate_official(o, referee);
    if (official_busy(o)) return;
    if (!on_target(o)) {
        if (!take_unit_step(o)) {
            if (m.state == PHASE_KICK_OFF || m.state == PHASE_SET_PIECE_SET_UP)
                set_move_target(o.target_x, o.target_y, o);
        }
        return;
    }
    // Cleared before the test below, so on arriving the top linesman takes his touchline stance at
    // once, and the bottom one follows suit when he is next on his target.
    if (!referee && top) m.linesmen_facing = 0;
    if (referee || m.linesmen_facing) {
        o.frame = STANDING_FRAME;
        if (m.shoot_out)
            o.facing = static_cast<uint8_t>(facing_towards(o.x, o.y, 0, CENTRE_Y, o.facing));
        else
            o.facing = static_cast<uint8_t>(facing_towards(o.x, o.y, match_ball.x, match_ball.y, o.facing));
    } else {
        o.facing = top ? 0 : 1;
        o.frame = 0;
    }
}

}  // namespace

int facing_towards(int x, int y, int tx, int ty, int current) {
    const int dx = tx - x, dy = ty - y;
    if (dx == 0 && dy == 0) return current;
    const int sx = std::abs(dx) + 1, sy = std::abs(dy) + 1;
    int d;
    // An axis more than twice as long as the other gives a straight direction, otherwise a
    // diagonal. Offsets (10, 4) give spans 11 and 5, so direction 2 and a result of 14; (-10, 8)
    // gives 8 - 3 = 5, so 35.
    if (sx >= sy && 2 * sy < sx) {
        d = dx > 0 ? 2 : 6;
    } else if (sy > sx && 2 * sx < sy) {
        d = dy > 0 ? 4 : 0;
    } else {
        d = dy > 0 ? 3 : 1;
        if (dx < 0) d = 8 - d;
    }
    return d * 7;
}

void set_move_target(int x, int y, MatchPlayer& object) {
    // A player with STATUS_OFF keeps the line he already has, so later orders cannot call him
    // back.
    if (is_player(object) && object.status == STATUS_OFF) return;
    object.facing = static_cast<uint8_t>(facing_towards(object.x, object.y, x, y, object.facing));
    set_line(x, y, object);
}

void set_linesman_target(int x, int y, MatchPlayer& official) {
    if (match_state.linesmen_facing) {
        set_move_target(x, y, official);
        return;
    }
    // These are a linesman's own facing codes, not a direction times 7, and must not be read as
    // one.
    official.facing = static_cast<uint8_t>(x > official.x ? 5 : 4);
    set_line(x, y, official);
}

void face_point(int index, int x, int y) {
    MatchPlayer& p = match_players[index];
    p.facing = static_cast<uint8_t>(facing_towards(p.x, p.y, x, y, p.facing));
}

void face_official(MatchPlayer& official, int x, int y) {
    official.facing = static_cast<uint8_t>(facing_towards(official.x, official.y, x, y, official.facing));
}

int points_close(int x1, int y1, int x2, int y2, int r) {
    // Tests a square rather than a circle: r = 5 accepts differences of up to 19 on each axis.
    return std::abs(x1 - x2) < 4 * r && std::abs(y1 - y2) < 4 * r ? 1 : 0;
}

namespace {
int nearest_of_side(int side, int x, int y) {
    int best = -1, best_d = 0;
    for (int s = 0; s < TEAM_PLAYERS; ++s) {
        const int i = first_index(side) + s;
        const MatchPlayer& p = match_players[i];
        // Skipping a player exactly on the point lets a player search from his own position
        // without finding himself. With nobody left the result is -1.
        if (!is_on_pitch(p) || (p.x == x && p.y == y)) continue;
        const int d = squared_distance(p.x, p.y, x, y);
        if (best < 0 || d < best_d) best = i, best_d = d;
    }
    return best;
}
}  // namespace

int nearest_home_player(int x, int y) { return nearest_of_side(0, x, y); }
int nearest_away_player(int x, int y) { return nearest_of_side(1, x, y); }

int pick_near_ball_player(int x, int y, int n) {
    std::array<std::pair<int, int>, MATCH_PLAYERS> order{};
    int eligible = 0;
    for (int i = 0; i < MATCH_PLAYERS; ++i) {
        const MatchPlayer& p = match_players[i];
        const bool on = is_on_pitch(p);
        order[i] = {on ? squared_distance(p.x, p.y, x, y) : SENT_OFF_DISTANCE, i};
        if (on) ++eligible;
    }
    std::sort(order.begin(), order.end());
    // A player who has left the pitch is never picked.
    n = std::clamp(n, 1, std::max(1, eligible));
    return order[random_below(n)].second;
}

int choose_side_player(int side, int x, int y, int count, int kind) {
    std::array<std::pair<int, int>, TEAM_PLAYERS> order{};
    int eligible = 0;
    for (int s = 0; s < TEAM_PLAYERS; ++s) {
        const int i = first_index(side) + s;
        const MatchPlayer& p = match_players[i];
        int d = squared_distance(p.x, p.y, x, y);
        // Absent players, and the keeper for CHOOSE_OUTFIELD_NEAR, sort behind the real distances;
        // someone on the point itself goes last, so a passer does not pick himself.
        if (!is_on_pitch(p) || (kind == CHOOSE_OUTFIELD_NEAR && s == 0))
            d = SENT_OFF_DISTANCE;
        else if (p.x == x && p.y == y)
            d = ON_POINT_DISTANCE;
        order[s] = {d, i};
        if (d < SENT_OFF_DISTANCE) ++eligible;
    }
    std::sort(order.begin(), order.end());
    count = std::clamp(count, 1, TEAM_PLAYERS);
    const int usable = std::clamp(std::min(count, eligible), 1, TEAM_PLAYERS);
    const bool right = attacks_right(side);
    auto ahead = [&](const MatchPlayer& p) { return right ? p.x > x : p.x < x; };
    // "Ahead" follows the side's attacking direction. The 20 units of slack still admit a
    // team-mate slightly behind the point.
    auto not_behind = [&](const MatchPlayer& p) { return right ? p.x > x - 20 : p.x < x + 20; };
    auto not_far_ahead = [&](const MatchPlayer& p) { return right ? p.x < x + 20 : p.x > x - 20; };
    auto first_of = [&](auto&& test) {
        for (int k = 0; k < usable; ++k)
            if (order[k].first < SENT_OFF_DISTANCE && test(match_players[order[k].second])) return order[k].second;
        // When nobody passes the test the nearest player is returned, so callers get an index
        // rather than -1.
        return order[0].second;
    };
    switch (kind) {
        case CHOOSE_RANDOM_NEAR:
        case CHOOSE_OUTFIELD_NEAR:
            return order[random_below(usable)].second;
        case CHOOSE_NOT_BEHIND:
            return first_of(not_behind);
        case CHOOSE_NOT_FAR_AHEAD:
            return first_of(not_far_ahead);
        case CHOOSE_FARTHEST_AHEAD:
            // Walks the sorted list from its far end, so the first player ahead of x is also the
            // farthest of those considered.
            for (int k = std::min(count, TEAM_PLAYERS - 1); k >= 0; --k)
                if (order[k].first < SENT_OFF_DISTANCE && ahead(match_players[order[k].second])) return order[k].second;
            return order[0].second;
        case CHOOSE_IN_BOX: {
            std::array<int, TEAM_PLAYERS> in_box{};
            int n = 0;
            for (int s = 1; s < TEAM_PLAYERS; ++s) {
                const int i = first_index(side) + s;
                const MatchPlayer& p = match_players[i];
                if (!is_on_pitch(p) || (p.x == x && p.y == y)) continue;
                const bool box_x = right ? p.x >= 482 && p.x <= 614 : p.x >= 26 && p.x <= 156;
                if (box_x && p.y >= 65 && p.y <= 334) in_box[n++] = i;
            }
            // With someone in the box, 7 draws in 10 pick one of them at random; the rest take the
            // nearest player who is not behind.
            if (n > 0 && random_below(10) > 2) return in_box[random_below(n)];
            return first_of(not_behind);
        }
        case CHOOSE_ON_WING: {
            // Level with or beyond the penalty area's front edge the width no longer matters.
            // Farther out he must be on the same wing as the point: y under 133 or over 266.
            const bool deep = right ? x > 521 : x < 117;
            auto wing = [&](const MatchPlayer& p) {
                if (!not_behind(p)) return false;
                if (deep) return true;
                return y < CENTRE_Y ? p.y < 133 : p.y > 266;
            };
            for (int k = 0; k < usable; ++k)
                if (order[k].first < SENT_OFF_DISTANCE && wing(match_players[order[k].second])) return order[k].second;
            return first_of(not_behind);
        }
        default:
            return order[0].second;
    }
}

int choose_home_player(int x, int y, int count, int kind) { return choose_side_player(0, x, y, count, kind); }
int choose_away_player(int x, int y, int count, int kind) { return choose_side_player(1, x, y, count, kind); }

// The linesman stands 4 units nearer the goal than the last outfield player and never past
// halfway: 80 gives 76, 400 gives 320.
int left_offside_line() { return std::clamp(offside_line_of(true) - 4, 0, CENTRE_X); }

int right_offside_line() {
    const int x = offside_line_of(false);
    return std::min(x >= 316 ? x + 4 : CENTRE_X, PITCH_LENGTH - 1);
}

bool on_target(const MatchPlayer& o) { return o.x == o.target_x && o.y == o.target_y; }

bool line_used_up(const MatchPlayer& o) { return o.line_steps >= std::max(o.span_x, o.span_y); }

// Moves one unit along the longer axis, and along the shorter one when its error exceeds the
// longer span. Spans 11 and 5 make ten moves in x and four in y within 11 steps, which ends
// exactly on the target. False means the line was already used up and nothing moved.
bool take_unit_step(MatchPlayer& o) {
    const bool y_major = o.span_x < o.span_y;
    const int span = y_major ? o.span_y : o.span_x;
    const bool used_up = o.line_steps >= span;
    // The cap keeps the 16-bit counter from overflowing while an object stays on a finished line.
    if (o.line_steps < LINE_STEPS_CAP) ++o.line_steps;
    if (used_up) return false;
    // An axis that has reached the line's end moves no further, so a line
    // never overshoots it.
    auto move_x = [&] {
        if (o.x != o.line_end_x) o.x = static_cast<int16_t>(o.x + o.step_x);
    };
    auto move_y = [&] {
        if (o.y != o.line_end_y) o.y = static_cast<int16_t>(o.y + o.step_y);
    };
    if (y_major) {
        move_y();
        o.error_y_major = static_cast<int16_t>(o.error_y_major + o.span_x);
        if (o.error_y_major > o.span_y) {
            o.error_y_major = static_cast<int16_t>(o.error_y_major - o.span_y);
            move_x();
        }
    } else {
        move_x();
        o.error_x_major = static_cast<int16_t>(o.error_x_major + o.span_y);
        if (o.error_x_major > o.span_x) {
            o.error_x_major = static_cast<int16_t>(o.error_x_major - o.span_x);
            move_y();
        }
    }
    return true;
}

void step_players() {
    MatchState& m = match_state;
    for (int sub = 0; sub < SUB_STEPS; ++sub) {
        // The phase carries over between calls, so at three sub-steps a call the ten columns are
        // used evenly.
        m.sub_step_phase = (m.sub_step_phase + 1) % 10;
        for (int i = 0; i < MATCH_PLAYERS; ++i) step_one_player(i);
    }
    const int s = m.state;
    // While play is held, players must be free to take up positions beyond the offside line.
    const bool held = s == PHASE_KICK_OFF || s == PHASE_RESTART_WAIT || s == PHASE_AFTER_FOUL ||
                      s == PHASE_SET_PIECE_SET_UP || m.offside_pause > 0 || m.shoot_out || m.penalty;
    if (!held)
        apply_onside_rule();
    else if (m.offside_pause > 0)
        --m.offside_pause;
}

void move_ball() {
    MatchState& m = match_state;
    MatchPlayer& b = match_ball;
    for (int sub = 0; sub < SUB_STEPS; ++sub) {
        if (b.mode == BALL_PASSED || b.mode == BALL_SHOT) {
            if (b.action_timer > 0) {
                --b.action_timer;
            } else {
                int moves = 0;
                if (b.speed > 0) {
                    moves = b.speed;
                } else if (b.base_speed < 0) {
                    // Pays back the debt set at 1376 by standing still: a speed of -1 costs one
                    // idle sub-step after each move.
                    ++b.base_speed;
                } else {
                    moves = 1;
                    b.base_speed = b.speed;
                }
                // Height and speed are worked out from the steps taken before the move. A speed
                // lowered here takes effect on the next sub-step, since moves is already fixed.
                for (int k = 0; k < moves && !on_target(b); ++k) {
                    set_ball_speed_from_distance(b);
                    height_for_kick(b);
                    take_unit_step(b);
                }
            }
        } else if (b.mode == BALL_AT_FEET && b.holder >= 0) {
            const MatchPlayer& h = match_players[b.holder];
            const PitchOffset off = facing_offset(h);
            // A held ball is placed in front of its holder instead of walking a line, so it can
            // cross a line when he does.
            b.x = static_cast<int16_t>(h.x + 2 * off.dx);
            b.y = static_cast<int16_t>(h.y + 2 * off.dy);
        }
        if (m.state == PHASE_OPEN_PLAY) test_ball_lines();
    }
}

void move_officials() {
    MatchState& m = match_state;
    // The timer restarts at 5 to 14 and acts on reaching 0, so the linesmen get new targets every
    // 6 to 15 calls.
    if (--m.officials_timer < 0) m.officials_timer = 5 + random_below(10);
    MatchPlayer& top = match_linesmen[0];
    MatchPlayer& bottom = match_linesmen[1];
    if (m.officials_timer == 0) {
        if (!official_busy(top)) send_linesman(top, left_offside_line(), LINESMAN_TOP_Y);
        if (!official_busy(bottom)) send_linesman(bottom, right_offside_line(), LINESMAN_BOTTOM_Y);
    }
    // Row 9 is zero only at phase 0, so the officials skip a call when the last player sub-step
    // ended there.
    if (STEP_PATTERN[9][m.sub_step_phase] == 0) return;
    for (int sub = 0; sub < SUB_STEPS; ++sub) {
        step_official(top, false, true);
        step_official(bottom, false, false);
        step_official(match_referee, true, false);
    }
}

void send_referee_to(int x, int y, int situation) {
    MatchState& m = match_state;
    int sx = x, sy = y, j = 15;
    // Sixty units from the ball, on the side towards the middle of the pitch.
    const int beside = y >= CENTRE_Y ? y - 60 : y + 60;
    switch (situation) {
        case REFEREE_OPEN_PLAY:
        case REFEREE_PENALTY:
            sy = beside;
            break;
        case REFEREE_KICK_OFF_OR_CORNER:
            sy = y <= CENTRE_Y ? 315 : 84;
            send_linesman(match_linesmen[0], std::clamp(x, 20, CENTRE_X), LINESMAN_TOP_Y);
            send_linesman(match_linesmen[1], std::clamp(x, CENTRE_X, 620), LINESMAN_BOTTOM_Y);
            // Holds the linesmen on the spots just given, as the usual retargeting waits for this
            // timer to run out.
            m.officials_timer = 1000;
            break;
        case REFEREE_THROW_IN:
            sy = y >= CENTRE_Y ? y - 100 : y + 100;
            j = 30;
            break;
        case REFEREE_FREE_KICK_RIGHT:
            // Halfway between the ball and the end line: x = 500 gives 570 before the jitter.
            sx = x + (PITCH_LENGTH - x) / 2;
            sy = beside;
            j = 5;
            break;
        case REFEREE_FREE_KICK_LEFT:
            sx = x / 2;
            sy = beside;
            j = 5;
            break;
        default:
            break;
    }
    // A j of 15 shifts him by -15 to 14, so he does not stand on the same spot each time.
    const int jitter = random_below(2 * j) - j;
    sx += jitter;
    if (sx < 20) sx = 30;
    if (sx > 620) sx = 610;
    set_move_target(sx, sy, match_referee);
}

void signal_referee() {
    MatchState& m = match_state;
    // Counted once even if he is already signalling, because the end of the animation takes off
    // just one.
    if (match_referee.action == ACTION_NONE) ++m.fallen_players;
    match_referee.action = ACTION_KICK;
    match_referee.frame = 0;
    match_referee.action_timer = 4;
    m.fallen_safety = 1000;
}

void signal_linesman(int which, int throwing_side) {
    MatchPlayer& l = match_linesmen[which & 1];
    // The touchline codes apply only after linesmen_facing is cleared; before that his facing is
    // left as it is.
    if (!match_state.linesmen_facing)
        l.facing = static_cast<uint8_t>(forward_sign(throwing_side) > 0 ? LINESMAN_TURNED_TO_LARGER_X
                                                                        : LINESMAN_TURNED_TO_SMALLER_X);
    l.action = ACTION_KICK;
    l.frame = 0;
    l.action_timer = 8;
}

void place_officials_off_pitch() {
    for (MatchPlayer* o : {&match_referee, &match_linesmen[0], &match_linesmen[1]}) {
        o->x = OFF_PITCH_X;
        o->y = OFF_PITCH_Y;
        // Target and position agree, so they rest here until a new target is set.
        o->target_x = OFF_PITCH_X;
        o->target_y = OFF_PITCH_Y;
        o->action = ACTION_NONE;
        o->frame = static_cast<uint8_t>(random_below(6));
        o->action_timer = 4;
    }
}

}  // namespace vlm2
