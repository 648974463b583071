// The built-in tactics that come with the game: formations (numbers 0..19,
// the assistant manager's ten standard shapes among them), moves and set
// pieces. Every position is worked out from a few rules of thumb for a side
// attacking towards larger x on the 401 x 241 board, then passed through the
// same writer rules the tactics editor applies.
#include "builtin_tactics.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace datakit {

using namespace vlm2;

namespace {

struct Shape {
    const char* name;
    int defenders, midfielders, attackers;
};

// The assistant manager's ten standard formations first, "4 4 2" as number 0.
constexpr Shape SHAPES[BUILT_IN_TACTICS] = {
    {"4 4 2", 4, 4, 2},          {"4 3 3", 4, 3, 3},           {"4 2 4", 4, 2, 4},
    {"5 3 2", 5, 3, 2},          {"3 5 2", 3, 5, 2},           {"5 2 3", 5, 2, 3},
    {"4 5 1", 4, 5, 1},          {"3 4 3", 3, 4, 3},           {"5 4 1", 5, 4, 1},
    {"3 6 1", 3, 6, 1},          {"4 4 2 Defensive", 4, 4, 2}, {"4 4 2 Attacking", 4, 4, 2},
    {"4 3 3 Wide", 4, 3, 3},     {"5 3 2 Sweeper", 5, 3, 2},   {"3 5 2 Wing Backs", 3, 5, 2},
    {"4 5 1 Counter", 4, 5, 1},  {"4 2 4 All Out", 4, 2, 4},   {"3 4 3 Pressing", 3, 4, 3},
    {"5 4 1 Park Bus", 5, 4, 1}, {"4 1 3 2 Diamond", 4, 4, 2},
};

int clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

// How deep (negative) or high (positive) a variant plays.
int depth_of(int number) {
    switch (number) {
        case 10:
        case 15:
        case 18:
            return -25;
        case 11:
        case 16:
        case 17:
            return 25;
        default:
            return 0;
    }
}

struct Line {
    int first, count, x;
};

// The neutral shape: the keeper on his line, each line spread across the
// board, evenly spaced between 30 and 211.
void neutral_shape(const Shape& s, int depth, int16_t (&x)[TEAM_PLAYERS], int16_t (&y)[TEAM_PLAYERS]) {
    x[0] = 12;
    y[0] = 121;
    const Line lines[3] = {{1, s.defenders, 80 + depth / 2},
                           {1 + s.defenders, s.midfielders, 175 + depth},
                           {1 + s.defenders + s.midfielders, s.attackers, 265 + depth}};
    for (const Line& line : lines) {
        for (int i = 0; i < line.count; ++i) {
            const int e = line.first + i;
            x[e] = static_cast<int16_t>(line.x);
            y[e] = static_cast<int16_t>(line.count == 1 ? 121 : 30 + 181 * i / (line.count - 1));
            // Full backs and wide men a little further on; middle men a little deeper.
            if (line.count >= 4 && (i == 0 || i == line.count - 1)) x[e] = static_cast<int16_t>(x[e] + 10);
        }
    }
}

void put_set(Formation& f, int set, const int16_t (&x)[TEAM_PLAYERS], const int16_t (&y)[TEAM_PLAYERS]) {
    for (int e = 0; e < TEAM_PLAYERS; ++e) f.sets[set].position[e] = {x[e], y[e]};
}

// Open play: the side moves up and across with the ball; it pushes further
// when it has the ball and squeezes towards it when it defends.
void open_play_set(const Shape& s, int depth, int area, bool attacking, int16_t (&x)[TEAM_PLAYERS],
                   int16_t (&y)[TEAM_PLAYERS]) {
    neutral_shape(s, depth, x, y);
    const int column = area % 4, row = area / 4;
    const int shift_x = attacking ? -30 + 45 * column : -55 + 35 * column;
    const int ball_y = 40 + 80 * row;
    x[0] = static_cast<int16_t>(clamp(10 + 6 * column, 4, 40));
    y[0] = static_cast<int16_t>(121 + (ball_y - 121) / 8);
    for (int e = 1; e < TEAM_PLAYERS; ++e) {
        x[e] = static_cast<int16_t>(clamp(x[e] + shift_x, 40, 390));
        const int pull = attacking ? 4 : 3;  // a fraction of the way towards the ball's row
        y[e] = static_cast<int16_t>(clamp(y[e] + (ball_y - y[e]) / pull, 12, 229));
    }
}

void set_piece_set(const Shape& s, int depth, int set, int16_t (&x)[TEAM_PLAYERS], int16_t (&y)[TEAM_PLAYERS]) {
    neutral_shape(s, depth, x, y);
    const int first_mid = 1 + s.defenders, first_att = first_mid + s.midfielders;
    switch (set) {
        case SET_TAKING_TOP_CORNER:
        case SET_TAKING_BOTTOM_CORNER: {
            // Attackers and all but the widest midfielders into the box; two
            // defenders up to the edge, the rest on the halfway line.
            int slot = 0;
            for (int e = 1; e < TEAM_PLAYERS; ++e) {
                if (e >= first_mid + 1) {
                    x[e] = static_cast<int16_t>(345 + (slot % 3) * 15);
                    y[e] = static_cast<int16_t>(85 + (slot * 23) % 75);
                    ++slot;
                } else if (e == 1 || e == first_mid - 1) {
                    x[e] = 300;
                } else {
                    x[e] = static_cast<int16_t>(201 + depth / 2);
                }
            }
            x[first_mid] = 385;  // short option near the flag
            y[first_mid] = 20;
            if (set == SET_TAKING_BOTTOM_CORNER)
                for (int e = 1; e < TEAM_PLAYERS; ++e) y[e] = static_cast<int16_t>(241 - y[e]);
            break;
        }
        case SET_TAKING_GOAL_KICK:
            x[0] = 20;
            for (int e = 1; e < first_mid; ++e) x[e] = static_cast<int16_t>(85 + 10 * (e % 2));
            for (int e = first_mid; e < TEAM_PLAYERS; ++e) x[e] = static_cast<int16_t>(x[e] + 20);
            break;
        case SET_KICKING_OFF:
            // Everybody in his own half; the midfield drops a little deeper
            // than the rest, so that the lines stand clearly apart.
            for (int e = 1; e < TEAM_PLAYERS; ++e)
                x[e] = static_cast<int16_t>(std::min<int>(x[e] - (e >= first_mid && e < first_att ? 45 : 20), 190));
            x[first_att] = 196;
            y[first_att] = 115;
            // The partner stands off the ball towards the other touchline,
            // far enough from the kicker that the two never share a spot
            // on the tactics boards.
            if (s.attackers > 1) {
                x[first_att + 1] = 190;
                y[first_att + 1] = 180;
            }
            break;
        case SET_TAKING_PENALTY:
            for (int e = 1; e < TEAM_PLAYERS; ++e) x[e] = static_cast<int16_t>(x[e] + 40);
            for (int e = first_att; e < TEAM_PLAYERS; ++e) x[e] = 325;
            break;
        case SET_DEFENDING_TOP_CORNER:
        case SET_DEFENDING_BOTTOM_CORNER: {
            x[0] = 6;
            int slot = 0;
            for (int e = 1; e < first_att; ++e, ++slot) {
                x[e] = static_cast<int16_t>(15 + (slot % 3) * 18);
                y[e] = static_cast<int16_t>(70 + (slot * 29) % 100);
            }
            for (int e = first_att; e < TEAM_PLAYERS; ++e) x[e] = 160;
            if (set == SET_DEFENDING_BOTTOM_CORNER)
                for (int e = 1; e < TEAM_PLAYERS; ++e) y[e] = static_cast<int16_t>(241 - y[e]);
            break;
        }
        case SET_DEFENDING_GOAL_KICK:
            for (int e = 1; e < TEAM_PLAYERS; ++e) x[e] = static_cast<int16_t>(std::min(x[e] + 60, 320));
            break;
        case SET_DEFENDING_KICK_OFF:
            for (int e = 1; e < TEAM_PLAYERS; ++e) x[e] = static_cast<int16_t>(std::min<int>(x[e] - 30, 190));
            break;
        case SET_DEFENDING_PENALTY:
            x[0] = 4;
            for (int e = 1; e < TEAM_PLAYERS; ++e) x[e] = static_cast<int16_t>(std::max<int>(x[e] - 40, 80));
            break;
        default:
            break;
    }
}

Formation make_formation(int number) {
    const Shape& s = SHAPES[number];
    const int depth = depth_of(number);
    Formation f{};
    set_text(f.name, s.name);
    f.file_number = number;
    f.unused_22 = 1;
    f.defenders = static_cast<uint8_t>(s.defenders);
    f.midfielders = static_cast<uint8_t>(s.midfielders);
    f.attackers = static_cast<uint8_t>(s.attackers);
    int16_t x[TEAM_PLAYERS], y[TEAM_PLAYERS];
    for (int area = 0; area < PITCH_AREAS; ++area) {
        open_play_set(s, depth, area, true, x, y);
        put_set(f, SET_ATTACKING_AREA_0 + area, x, y);
        open_play_set(s, depth, area, false, x, y);
        put_set(f, SET_DEFENDING_AREA_0 + area, x, y);
    }
    for (int set = SET_TAKING_TOP_CORNER; set <= SET_DEFENDING_PENALTY; ++set) {
        set_piece_set(s, depth, set, x, y);
        put_set(f, set, x, y);
    }
    // The diamond: one holding midfielder, one at the tip.
    if (number == 19) {
        for (PositionSet& ps : f.sets) {
            ps.position[5].x = static_cast<int16_t>(std::max(ps.position[5].x - 25, 40));
            ps.position[5].y = 121;
            ps.position[8].x = static_cast<int16_t>(std::min(ps.position[8].x + 25, 390));
            ps.position[8].y = 121;
        }
    }
    int16_t wx[TEAM_PLAYERS] = {}, wy[TEAM_PLAYERS] = {};
    enforce_set_piece_positions(f, wx, wy, SET_ATTACKING_AREA_0);
    return f;
}

// Builds a move or set piece step by step the way the editor does: each new
// step starts from the previous positions with everybody waiting.
class MoveBuilder {
public:
    MoveBuilder(const char* name, const Formation& formation, int start_set, int holder,
                std::initializer_list<int> involved, bool set_piece)
        : set_piece_(set_piece) {
        // The name is what a player reads in every list of moves: one cut at
        // its field's width is a fault of the data, not something to store.
        if (std::strlen(name) >= sizeof m_.name) {
            std::fprintf(stderr, "datakit-tactics: the name \"%s\" is longer than %zu characters\n", name,
                         sizeof m_.name - 1);
            std::exit(1);
        }
        set_text(m_.name, name);
        set_text(m_.formation_name, text_of(formation.name));
        MoveStep& setup = m_.steps[0];
        setup.position_set = static_cast<uint8_t>(start_set);
        setup.ball_holder = static_cast<uint8_t>(holder);
        for (int e = 0; e < TEAM_PLAYERS; ++e) {
            setup.x[e] = formation.sets[start_set].position[e].x;
            setup.y[e] = formation.sets[start_set].position[e].y;
        }
        for (int p : involved) m_.involved[p] = 1;
        m_.involved[holder] = 1;
        setup.ball_flag[holder] = BALL_HAS;
        holder_ = holder;
    }

    // Puts the set-piece taker on his spot in the set-up (and so in step 1).
    MoveBuilder& place(int p, int x, int y) {
        m_.steps[0].x[p] = static_cast<int16_t>(x);
        m_.steps[0].y[p] = static_cast<int16_t>(y);
        return *this;
    }

    MoveBuilder& step() {
        const int n = ++m_.step_count;
        MoveStep& s = m_.steps[n];
        const MoveStep& before = m_.steps[n - 1];
        s = before;
        for (int e = 0; e < TEAM_PLAYERS; ++e) {
            s.action[e] = MOVE_WAIT;
            s.ball_flag[e] = BALL_NONE;
        }
        s.ball_holder = static_cast<uint8_t>(holder_);
        s.ball_flag[holder_] = BALL_HAS;
        s.position_set =
            set_piece_ ? m_.steps[0].position_set
                       : static_cast<uint8_t>(SET_ATTACKING_AREA_0 + board_area(before.x[holder_], before.y[holder_]));
        return *this;
    }
    MoveBuilder& run(int p, int x, int y) {
        MoveStep& s = m_.steps[m_.step_count];
        s.action[p] = MOVE_MOVE;
        s.x[p] = static_cast<int16_t>(x);
        s.y[p] = static_cast<int16_t>(y);
        return *this;
    }
    MoveBuilder& pass_to(int receiver) {
        MoveStep& s = m_.steps[m_.step_count];
        s.action[holder_] = MOVE_PASS;
        s.ball_flag[receiver] = BALL_RECEIVES;
        holder_ = receiver;  // from the next step on
        return *this;
    }
    MoveBuilder& shoot() {
        m_.steps[m_.step_count].action[holder_] = MOVE_SHOOT;
        return *this;
    }
    TacticMove finish(int number) {
        m_.file_number = number;
        normalise_move_steps(m_);
        return m_;
    }

private:
    TacticMove m_{};
    bool set_piece_;
    int holder_ = 0;
};

}  // namespace

std::vector<Formation> builtin_formations() {
    std::vector<Formation> all;
    for (int n = 0; n < BUILT_IN_TACTICS; ++n) all.push_back(make_formation(n));
    return all;
}

// Entries as in "4 4 2": 0 keeper, 1-4 defenders, 5-8 midfielders, 9-10 attackers.
std::vector<TacticMove> builtin_moves() {
    const Formation f = make_formation(0);
    std::vector<TacticMove> all;
    all.push_back(MoveBuilder("Wing Overlap", f, SET_ATTACKING_AREA_0 + 1, 5, {1, 9}, false)
                      .step()
                      .run(1, 250, 20)
                      .run(9, 330, 100)
                      .pass_to(1)
                      .step()
                      .run(1, 345, 30)
                      .step()
                      .pass_to(9)
                      .run(9, 350, 110)
                      .step()
                      .shoot()
                      .finish(0));
    all.push_back(MoveBuilder("One Two", f, SET_ATTACKING_AREA_0 + 6, 6, {10}, false)
                      .step()
                      .pass_to(10)
                      .step()
                      .run(6, 300, 120)
                      .step()
                      .pass_to(6)
                      .step()
                      .run(6, 340, 125)
                      .step()
                      .shoot()
                      .finish(1));
    all.push_back(MoveBuilder("Long Ball", f, SET_ATTACKING_AREA_0 + 4, 2, {9, 10}, false)
                      .step()
                      .run(9, 340, 100)
                      .run(10, 330, 140)
                      .pass_to(9)
                      .step()
                      .run(9, 355, 115)
                      .step()
                      .shoot()
                      .finish(2));
    all.push_back(MoveBuilder("Right Cross", f, SET_ATTACKING_AREA_0 + 10, 8, {10, 9}, false)
                      .step()
                      .run(8, 330, 215)
                      .run(9, 330, 110)
                      .run(10, 345, 140)
                      .step()
                      .run(8, 375, 220)
                      .step()
                      .pass_to(10)
                      .step()
                      .shoot()
                      .finish(3));
    all.push_back(MoveBuilder("Through Ball", f, SET_ATTACKING_AREA_0 + 5, 7, {9, 10}, false)
                      .step()
                      .run(10, 300, 160)
                      .run(9, 320, 90)
                      .step()
                      .pass_to(9)
                      .run(10, 340, 150)
                      .step()
                      .run(9, 350, 105)
                      .step()
                      .pass_to(10)
                      .step()
                      .shoot()
                      .finish(4));
    all.push_back(MoveBuilder("Solo Run", f, SET_ATTACKING_AREA_0 + 6, 9, {}, false)
                      .step()
                      .run(9, 300, 100)
                      .step()
                      .run(9, 340, 115)
                      .step()
                      .shoot()
                      .finish(5));
    return all;
}

std::vector<TacticMove> builtin_set_pieces() {
    const Formation f = make_formation(0);
    std::vector<TacticMove> all;
    const auto flag = [](int set) {
        return set == SET_TAKING_TOP_CORNER ? BOARD_TOP_CORNER_FLAG : BOARD_BOTTOM_CORNER_FLAG;
    };
    for (int set : {SET_TAKING_TOP_CORNER, SET_TAKING_BOTTOM_CORNER}) {
        const bool top = set == SET_TAKING_TOP_CORNER;
        const int near_y = top ? 95 : 146, far_y = top ? 150 : 91;
        all.push_back(MoveBuilder(top ? "Near Post Top" : "Near Post Low", f, set, 5, {9, 10}, true)
                          .place(5, flag(set).x, flag(set).y)
                          .step()
                          .run(9, 370, near_y)
                          .run(10, 355, far_y)
                          .pass_to(9)
                          .step()
                          .shoot()
                          .finish(top ? 0 : 1));
        all.push_back(MoveBuilder(top ? "Far Post Top" : "Far Post Bottom", f, set, 5, {10, 4}, true)
                          .place(5, flag(set).x, flag(set).y)
                          .step()
                          .run(10, 360, far_y)
                          .run(4, 340, 121)
                          .pass_to(10)
                          .step()
                          .pass_to(4)
                          .step()
                          .shoot()
                          .finish(top ? 2 : 3));
    }
    // Free kicks: the taker 8 short of the spot and 2 above it.
    const struct {
        const char* name;
        int spot_x, spot_y;
    } kicks[] = {{"Edge Of Box", 310, 121}, {"Left Channel", 300, 60}, {"Right Channel", 300, 182}};
    int number = 4;
    for (const auto& k : kicks) {
        const int set = SET_ATTACKING_AREA_0 + board_area(k.spot_x, k.spot_y);
        all.push_back(MoveBuilder(k.name, f, set, 6, {9, 10}, true)
                          .place(6, k.spot_x - 8, k.spot_y - 2)
                          .step()
                          .run(9, 345, k.spot_y < 121 ? 100 : 140)
                          .run(10, 350, 121)
                          .pass_to(10)
                          .step()
                          .shoot()
                          .finish(number++));
    }
    return all;
}

}  // namespace datakit
