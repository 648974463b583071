// The result calculator: the day's fixtures, and the statistical model that
// settles every match no manager watched.
#include "season/result_calculator.h"

#include <algorithm>
#include <cstdlib>

#include "club/injuries.h"
#include "club/player_generation.h"
#include "match/engine/match_state.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/cups.h"

namespace vlm2 {

namespace {

constexpr int16_t S(int home, int away) { return static_cast<int16_t>(home * 256 + away); }

}  // namespace

const std::array<std::array<std::array<int16_t, 10>, 5>, 5> SCORE_TABLE = {{
    {{
        {S(0, 0), S(1, 1), S(2, 2), S(1, 0), S(0, 1), S(0, 0), S(0, 0), S(1, 1), S(2, 1), S(1, 2)},
        {S(0, 1), S(0, 0), S(1, 1), S(0, 1), S(1, 2), S(1, 0), S(1, 1), S(2, 2), S(0, 2), S(1, 0)},
        {S(0, 1), S(0, 2), S(1, 2), S(0, 0), S(0, 1), S(0, 1), S(1, 0), S(1, 1), S(0, 1), S(1, 3)},
        {S(0, 1), S(0, 1), S(0, 2), S(1, 2), S(1, 3), S(0, 3), S(1, 1), S(1, 0), S(0, 1), S(0, 1)},
        {S(0, 1), S(0, 2), S(1, 2), S(1, 3), S(0, 3), S(1, 4), S(0, 4), S(0, 0), S(1, 0), S(0, 1)},
    }},
    {{
        {S(1, 0), S(0, 0), S(1, 1), S(1, 0), S(2, 1), S(0, 1), S(1, 0), S(2, 2), S(2, 0), S(0, 1)},
        {S(0, 0), S(1, 1), S(2, 2), S(1, 0), S(0, 1), S(2, 1), S(1, 2), S(2, 0), S(0, 2), S(1, 1)},
        {S(0, 1), S(0, 0), S(1, 1), S(0, 2), S(1, 2), S(1, 0), S(1, 1), S(1, 2), S(1, 3), S(1, 0)},
        {S(0, 0), S(1, 1), S(0, 2), S(1, 0), S(1, 2), S(1, 3), S(0, 3), S(0, 1), S(0, 1), S(0, 2)},
        {S(1, 0), S(0, 1), S(0, 1), S(0, 2), S(1, 1), S(0, 2), S(1, 2), S(0, 3), S(1, 3), S(0, 1)},
    }},
    {{
        {S(1, 0), S(2, 0), S(2, 1), S(0, 0), S(1, 0), S(1, 0), S(0, 1), S(1, 1), S(1, 0), S(3, 1)},
        {S(1, 0), S(0, 0), S(1, 1), S(2, 0), S(2, 1), S(0, 1), S(1, 0), S(2, 2), S(3, 1), S(0, 1)},
        {S(1, 1), S(2, 2), S(1, 0), S(0, 1), S(0, 0), S(3, 3), S(2, 1), S(1, 2), S(0, 0), S(1, 1)},
        {S(0, 1), S(1, 2), S(1, 0), S(2, 1), S(0, 1), S(1, 1), S(0, 0), S(0, 1), S(0, 2), S(1, 3)},
        {S(0, 2), S(0, 1), S(1, 2), S(0, 0), S(1, 1), S(1, 1), S(1, 0), S(2, 1), S(0, 1), S(0, 2)},
    }},
    {{
        {S(1, 0), S(0, 0), S(2, 0), S(2, 1), S(3, 1), S(3, 0), S(1, 0), S(0, 1), S(1, 0), S(1, 0)},
        {S(0, 0), S(1, 1), S(2, 0), S(0, 1), S(2, 1), S(3, 1), S(3, 0), S(1, 0), S(1, 0), S(2, 0)},
        {S(1, 0), S(2, 1), S(0, 1), S(1, 2), S(1, 0), S(1, 1), S(0, 0), S(1, 0), S(2, 0), S(3, 1)},
        {S(1, 0), S(0, 1), S(1, 1), S(1, 1), S(2, 1), S(1, 2), S(0, 0), S(0, 0), S(1, 0), S(0, 1)},
        {S(1, 0), S(0, 1), S(1, 1), S(1, 1), S(2, 1), S(1, 2), S(0, 1), S(0, 2), S(0, 0), S(0, 1)},
    }},
    {{
        {S(1, 0), S(2, 0), S(2, 1), S(3, 1), S(3, 0), S(4, 1), S(4, 0), S(0, 0), S(0, 1), S(1, 0)},
        {S(0, 1), S(1, 0), S(1, 0), S(2, 0), S(1, 1), S(2, 0), S(2, 1), S(3, 0), S(3, 1), S(1, 0)},
        {S(2, 0), S(1, 0), S(2, 1), S(0, 0), S(1, 1), S(1, 0), S(0, 1), S(1, 2), S(1, 0), S(2, 0)},
        {S(0, 1), S(1, 0), S(1, 1), S(1, 1), S(1, 2), S(2, 1), S(0, 0), S(2, 0), S(0, 0), S(1, 0)},
        {S(0, 0), S(1, 1), S(0, 0), S(1, 1), S(1, 0), S(0, 1), S(1, 0), S(0, 1), S(2, 2), S(1, 1)},
    }},
}};

const std::array<uint8_t, 11> BOOKING_COUNTS = {0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 4};

const std::array<int32_t, 21> CROWD_BY_REPUTATION = {2000,  2000,  2000,  2000,  2000,  2000,  2000,
                                                     4000,  4000,  6000,  6000,  6000,  8000,  10000,
                                                     12000, 16000, 20000, 22000, 24000, 30000, 36000};

namespace {

// Training kinds counted in a managed side's strength.
enum TrainingKind : int {
    TRAIN_CORNERS = 0,
    TRAIN_FIVE_A_SIDE = 1,
    TRAIN_PENALTIES = 2,
    TRAIN_OFFSIDE = 3,
    TRAIN_PASSING = 4,
    TRAIN_DEFENDING = 5,
    TRAIN_MOVES = 6,
    TRAIN_FREE_KICKS = 8,
    TRAIN_BALL_SKILLS = 10,
    TRAIN_SOLO_RUNS = 11,
    TRAIN_LONG_BALL = 12,
    TRAIN_ATTACKING = 13,
    TRAIN_SET_PIECES = 14,
};

enum Line : int { LINE_KEEPER = 0, LINE_DEF = 1, LINE_MID = 2, LINE_ATT = 3 };

uint8_t add_to_byte(uint8_t v, int delta) { return static_cast<uint8_t>(std::clamp(v + delta, 0, 255)); }
int16_t add_to_word(int16_t v, int delta) { return static_cast<int16_t>(std::clamp(v + delta, -32768, 32767)); }

// One side of a calculated match.
struct Side {
    int club = -1;
    int manager = -1;
    int motivation = 0;
    int defenders = 4, midfielders = 4, attackers = 2;
    std::array<int, TEAM_PLAYERS> player{};  // -1: the squad has nobody in that slot
    int total = 0, attack = 0, defence = 0, midfield = 0, keeper = 0;
    int passing = 1;  // P
    int attack_weight = 4, defence_weight = 4;
    int strength = 0;  // Th or Ta
    int goal_class = 0;
    int goals = 0;
    int bookings = 0, sendings_off = 0;
    int free_kicks_by_character = 0;  // summed over the players on the pitch

    int line_of(int slot) const {
        if (slot == 0) return LINE_KEEPER;
        if (slot <= defenders) return LINE_DEF;
        if (slot <= defenders + midfielders) return LINE_MID;
        return LINE_ATT;
    }
};

// The club's line counts, mended to a usable 10 outfield places.
void take_line_counts(Side& side, const Club& c) {
    int d = c.defenders, m = c.midfielders, a = c.attackers;
    if (d < 1 || m < 1 || a < 1 || d + m + a != TEAM_PLAYERS - 1) d = 4, m = 4, a = 2;
    side.defenders = d;
    side.midfielders = m;
    side.attackers = a;
}

// What a player's character adds to his form for the match.
constexpr std::array<int8_t, 256> FORM_BY_CHARACTER = [] {
    std::array<int8_t, 256> add{};
    add[15] = -5;
    add[16] = -2;
    add[18] = 2;
    add[19] = 5;
    return add;
}();

// What a player's character adds to his side's free kicks.
constexpr std::array<int8_t, 256> FREE_KICKS_BY_CHARACTER = [] {
    std::array<int8_t, 256> add{};
    add[0] = -2;
    add[1] = -1;
    add[3] = 1;
    add[4] = 2;
    return add;
}();

// A player's form for the match: fitness, morale and stamina, his running
// performance, his side's motivation and his character. Below 0 only for a
// player far out of form.
[[gnu::always_inline]] inline int match_form(const Player& p, int motivation) {
    int v = p.skill(SKILL_FITNESS) + p.morale / 10 - 10;
    v = (p.skill(SKILL_STAMINA) + 100) * v / 200;
    v = v + p.performance[STAT_TOTAL] / 12 - 4;
    v = v + 3 * motivation;
    return v + FORM_BY_CHARACTER[p.character];
}

template <typename Num>
Num scaled_main(Num own, Num x, Num y, Num z) {
    return own >= std::max({x, y, z}) ? own * 6 / 5 : own;
}

// One player's rating for the line he plays in: his line's skills weighed by
// his form v. Num is unsigned for a form of at least 0, the usual case: every
// term is then at least 0, so the divisions give what they give in int, and
// cost less.
template <int LINE, typename Num>
int rate_in_line(const Player& p, Num v, int pitch) {
    const Num pc = p.skill(SKILL_PACE) * v / 100;
    const Num kp = p.skill(SKILL_KEEPING) * v / 100;
    const Num ta = p.skill(SKILL_TACKLING) * v / 100;
    const Num ps = p.skill(SKILL_PASSING) * (v + 100) / 200;
    const Num sh = p.skill(SKILL_SHOOTING) * (v + 100) / 200;
    const Num th = p.skill(SKILL_THROWING) * (v + 100) / 200;
    Num bc = p.skill(SKILL_BALL_CONTROL) * (v + 100) / 200;
    const Num in = p.skill(SKILL_INSPIRATION);
    if (pitch == PITCH_ICY)
        bc = bc / 2;
    else if (pitch == PITCH_MUDDY || pitch == PITCH_WET)
        bc = 3 * bc / 2;

    if constexpr (LINE == LINE_KEEPER) {
        const Num main = scaled_main(kp, ta, ps, sh);
        return static_cast<int>((main + ps / 5 + bc / 8 + th / 4 + in / 15) * 100 / 163);
    } else if constexpr (LINE == LINE_DEF) {
        const Num main = scaled_main(ta, kp, ps, sh);
        return static_cast<int>((main + ps / 5 + pc / 15 + th / 15 + bc / 10 + in / 15) * 100 / 148);
    } else if constexpr (LINE == LINE_MID) {
        const Num main = scaled_main(ps, ta, kp, sh);
        return static_cast<int>((main + sh / 4 + pc / 8 + ta / 6 + bc / 4 + in / 10) * 100 / 188);
    } else {
        const Num main = scaled_main(sh, ta, ps, kp);
        return static_cast<int>((main + ps / 5 + pc / 7 + bc / 4 + in / 6) * 100 / 175);
    }
}

// The summed line ratings of the side's slots first..end-1, all of one line.
// Each player's character's share of his side's free kicks is summed on the
// way, as he is read here anyway.
template <int LINE>
int rate_slots(Side& side, int first, int end, int pitch) {
    int sum = 0;
    for (int s = first; s < end; ++s) {
        if (side.player[s] < 0) continue;
        const Player& p = players()[side.player[s]];
        side.free_kicks_by_character += FREE_KICKS_BY_CHARACTER[p.character];
        const int v = match_form(p, side.motivation);
        sum += v >= 0 ? rate_in_line<LINE>(p, static_cast<unsigned>(v), pitch) : rate_in_line<LINE>(p, v, pitch);
    }
    return sum;
}

// The team training of a managed side, from the levels its manager set.
int training_level(const ManagerSlot& m, const Club& c) {
    const auto& t = m.training_levels;
    int sum = 2 * t[TRAIN_CORNERS] + 3 * t[TRAIN_FIVE_A_SIDE] + t[TRAIN_PENALTIES] + 3 * t[TRAIN_PASSING] +
              4 * t[TRAIN_DEFENDING] + t[TRAIN_MOVES] + 2 * t[TRAIN_FREE_KICKS] + 3 * t[TRAIN_BALL_SKILLS] +
              3 * t[TRAIN_SOLO_RUNS] + 3 * t[TRAIN_LONG_BALL] + 4 * t[TRAIN_ATTACKING] + t[TRAIN_SET_PIECES];
    int divisor = 30;
    if (c.offside_trap) {
        sum += 3 * t[TRAIN_OFFSIDE];
        divisor = 33;
    }
    return sum / divisor;
}

// The bound of each mark k (1..210) of a performance test's draw of 0..209:
// the draw is below k when its fraction is at most the bound.
constexpr std::array<uint64_t, 211> TEST_DRAW_BELOW = [] {
    std::array<uint64_t, 211> bounds{};
    for (uint32_t k = 1; k <= 210; ++k) bounds[k] = last_fraction_below(k, 210);
    return bounds;
}();

// A tackle's draw of 0..499 is at most the tackling skill + 130 (the tackle
// holds) when its fraction is at most this bound, for each skill byte.
constexpr std::array<uint64_t, 256> TACKLE_DRAW_HELD = [] {
    std::array<uint64_t, 256> bounds{};
    for (uint32_t t = 0; t < 256; ++t) bounds[t] = last_fraction_below(t + 131, 500);
    return bounds;
}();

int rating_index(int side, int slot) { return side * TEAM_PLAYERS + slot; }

// Working ratings of the 22 players; stored into the match state at the end,
// kept within 1..100 so that every player who took part reads as such.
struct Ratings {
    std::array<int, MATCH_PLAYERS> value{};
    void add(int side, int slot, int delta) { value[rating_index(side, slot)] += delta; }
};

// The weights of slots 1..10 and their sum, summed once for all of a side's goals.
struct SlotWeights {
    std::array<int, TEAM_PLAYERS> weight{};
    int total = 0;
    void set(int slot, unsigned w) {
        weight[slot] = static_cast<int>(w);
        total += static_cast<int>(w);
    }
};

// Draws a slot 1..10 by cumulative weights; -1 when no weight at all.
int draw_by_weight(const SlotWeights& weights) {
    const std::array<int, TEAM_PLAYERS>& weight = weights.weight;
    const int total = weights.total;
    const int r = random_below(total);
    if (total <= 0) return -1;
    int running = 0;
    for (int s = 1; s < TEAM_PLAYERS; ++s) {
        running += weight[s];
        if (r < running) return s;
    }
    return -1;
}

int find_card(int side, int player) {
    for (int k = 0; k < std::min(match_state.card_count[side], CARD_LIST_SIZE); ++k)
        if (match_state.card_list[side][k].player == player) return k;
    return -1;
}

bool in_injury_list(int side, int player) {
    for (const InjuryEntry& e : match_state.injury_list[side]) {
        if (e.player < 0) return false;
        if (e.player == player) return true;
    }
    return false;
}

void score_goals(Side& side, int side_index, Side& other, Ratings& ratings, bool friendly, int column) {
    if (side.goals <= 0) return;  // no goal to draw a scorer for: the weights are not needed
    SlotWeights scoring_weights, assisting_weights;
    for (int s = 1; s < TEAM_PLAYERS; ++s) {
        if (side.player[s] < 0) continue;
        const Player& p = players()[side.player[s]];
        // Unsigned: skills are at least 0, so the divisions give the same.
        const unsigned bc = p.skill(SKILL_BALL_CONTROL), in = p.skill(SKILL_INSPIRATION);
        unsigned scoring = (bc / 4 + p.skill(SKILL_SHOOTING) + in / 6) * 100 / 141;
        unsigned assisting = (bc / 4 + p.skill(SKILL_PASSING) + in / 6) * 100 / 141;
        const int line = side.line_of(s);
        if (line == LINE_ATT) scoring *= 4, assisting *= 2;
        if (line == LINE_MID) scoring *= 2, assisting *= 4;
        scoring_weights.set(s, scoring);
        assisting_weights.set(s, assisting);
    }
    for (int g = 0; g < side.goals; ++g) {
        const int scorer = draw_by_weight(scoring_weights);
        int assistant = -1;
        if (random_below(10) < 8) {
            assistant = draw_by_weight(assisting_weights);
            if (assistant == scorer) assistant = -1;
        }
        const int scorer_player = scorer >= 0 ? side.player[scorer] : -1;
        const int assist_player = assistant >= 0 ? side.player[assistant] : -1;
        add_calculated_goal(side_index, GoalEntry{scorer_player, 0, assist_player});
        if (scorer < 0) continue;
        if (!friendly) {
            Player& p = players()[scorer_player];
            p.goals[STAT_TOTAL] = add_to_word(p.goals[STAT_TOTAL], 1);
            p.goals[column] = add_to_word(p.goals[column], 1);
            if (assist_player >= 0) {
                Player& q = players()[assist_player];
                q.assists[STAT_TOTAL] = add_to_word(q.assists[STAT_TOTAL], 1);
                q.assists[column] = add_to_word(q.assists[column], 1);
            }
        }
        ratings.add(side_index, scorer, 4);
        if (other.player[0] >= 0) ratings.add(1 - side_index, 0, -2);
    }
}

void show_cards(Side& side, int side_index, Ratings& ratings, int referee, int column) {
    const int style = std::clamp<int>(clubs[side.club].tackling_style, 0, 2);
    const int chance = 8 * (2 - style) + 40 + REFEREES[referee].strictness;
    if (random_below(100) >= chance) return;
    const int incidents = BOOKING_COUNTS[(2 - style) + random_below(9)];
    for (int n = 0; n < incidents; ++n) {
        const int slot = random_below(11);
        const int player = side.player[slot];
        if (player < 0) continue;
        Player& p = players()[player];
        const int k = find_card(side_index, player);
        if (k < 0) {
            if (match_state.card_count[side_index] >= CARD_LIST_SIZE) continue;
            match_state.card_list[side_index][match_state.card_count[side_index]++] = CardEntry{player, CARD_BOOKING};
            ++side.bookings;
            ratings.add(side_index, slot, -1);
            count_booking(p, player, column);
        } else if (match_state.card_list[side_index][k].card == CARD_BOOKING) {
            match_state.card_list[side_index][k].card = CARD_SENDING_OFF;
            ++side.sendings_off;
            ratings.add(side_index, slot, -2);
            count_second_booking(p, player, column);
        }
    }
}

void hurt_players(const Side& side, int side_index) {
    if (random_below(100) <= 60) return;
    const int incidents = random_below(4) - 1;
    for (int n = 0; n < incidents; ++n) {
        const int slot = random_below(10) + 1;
        const int player = side.player[slot];
        const int fitness = player >= 0 ? players()[player].skill(SKILL_FITNESS) : 0;
        const int x = fitness + 100 + random_below(50);
        const int y = random_below(250);
        if (player < 0 || in_injury_list(side_index, player)) continue;
        if (y > x) {
            int& count = match_state.injury_count[side_index];
            if (count >= INJURY_LIST_SIZE) continue;
            inflict_injury(player, INJURY_SERIOUS);
            match_state.injury_list[side_index][count++] = InjuryEntry{player, 0};
        } else {
            inflict_injury(player, INJURY_KNOCK);
        }
    }
}

// The crowd of a match between two computer clubs, into the home club's records.
void record_crowd(int h, int a) {
    Club& home = clubs[h];
    const int rh = CROWD_BY_REPUTATION[std::clamp<int>(home.reputation, 0, 20)];
    const int ra = CROWD_BY_REPUTATION[std::clamp<int>(clubs[a].reputation, 0, 20)];
    const int m = (rh + ra) / 2;
    const int crowd = std::min(m - random_below(m / 2), rh);
    const uint8_t season = static_cast<uint8_t>(std::clamp(calendar.season, 0, 255));
    if (crowd > home.season_highest_crowd) {
        home.season_highest_crowd = static_cast<uint16_t>(crowd);
        home.season_highest_crowd_opponent = static_cast<uint8_t>(a);
        if (crowd > home.record_highest_crowd) {
            home.record_highest_crowd = static_cast<uint16_t>(crowd);
            home.record_highest_crowd_opponent = static_cast<uint8_t>(a);
            home.record_highest_crowd_season = season;
        }
    }
    if (crowd < home.season_lowest_crowd) {
        home.season_lowest_crowd = static_cast<uint16_t>(crowd);
        home.season_lowest_crowd_opponent = static_cast<uint8_t>(a);
        if (crowd < home.record_lowest_crowd) {
            home.record_lowest_crowd = static_cast<uint16_t>(crowd);
            home.record_lowest_crowd_opponent = static_cast<uint8_t>(a);
            home.record_lowest_crowd_season = season;
        }
    }
}

void clear_result_fields() {
    MatchState& m = match_state;
    m.starting_players.fill(-1);
    for (auto& side : m.bench) side = {11, 12, 13};  // the substitutes, who do not come on
    for (auto& side : m.goal_list) side.fill(GoalEntry{-1, 0, -1});
    for (auto& side : m.card_list) side.fill(CardEntry{-1, CARD_NONE});
    for (auto& side : m.injury_list) side.fill(InjuryEntry{-1, 0});
    m.goal_count = m.card_count = m.injury_count = {0, 0};
    m.goals = m.shots_on_target = m.shots_off_target = {0, 0};
    m.free_kicks = m.corners = m.penalties = m.bookings = m.sendings_off = m.possession = {0, 0};
    m.fouls = 0;
    // A calculated match has no half-time score, shoot-out, own goal, fouls
    // or substitutions of its own: nothing of the last match may linger for
    // the newspaper to read.
    m.half_time_goals = m.shoot_out_goals = {0, 0};
    m.own_goal = m.shoot_out = 0;
    m.penalty_count = m.substitution_count = 0;
    std::fill(m.ratings.begin(), m.ratings.begin() + MATCH_PLAYERS, uint8_t{50});
    std::fill(m.ratings.begin() + MATCH_PLAYERS, m.ratings.end(), uint8_t{0});
}

// A ban counts down once for each match of the player's club, unless he was
// carded in the match that set it; the carded mark of a banned player comes
// off. With CLEAR_EVERY_MARK it comes off every squad player, so that after a
// calculated match only the players carded in it carry the mark.
// The pass changes player bytes, which could alias anything; the squad size
// and the player table are read once before it (it changes neither).
template <bool CLEAR_EVERY_MARK>
void count_down_bans(int club) {
    const Club& c = clubs[club];
    const std::span<Player> all = players();
    const int n = std::min<int>(c.squad_size, SQUAD_MAX);
    const int16_t* squad = c.squad;
    const unsigned table_size = static_cast<unsigned>(all.size());
    for (int s = 0; s < n; ++s) {
        const int player = squad[s];
        if (static_cast<unsigned>(player) >= table_size) continue;  // below 0 too
        Player& p = all[player];
        if (p.matches_banned == 0) {
            if (CLEAR_EVERY_MARK) p.flags &= static_cast<uint8_t>(~PLAYER_CARDED_THIS_MATCH);
            continue;
        }
        if (!(p.flags & PLAYER_CARDED_THIS_MATCH)) --p.matches_banned;
        p.flags &= static_cast<uint8_t>(~PLAYER_CARDED_THIS_MATCH);
    }
}

// After a calculated match whose bans counted down with every mark cleared:
// the cards of this match have set their bans, and from the next match on the
// bans count down, as after a watched match. Only the players in the match's
// card lists can carry the mark now (the cards are its only setters), so
// clearing theirs leaves both squads as clearing every squad player would.
void clear_carded_flags_of_match() {
    const std::span<Player> all = players();
    for (int side = 0; side < 2; ++side) {
        const int cards = std::clamp(match_state.card_count[side], 0, CARD_LIST_SIZE);
        for (int k = 0; k < cards; ++k) {
            const int player = match_state.card_list[side][k].player;
            if (player >= 0 && player < static_cast<int>(all.size()))
                all[player].flags &= static_cast<uint8_t>(~PLAYER_CARDED_THIS_MATCH);
        }
    }
}

bool is_club(int c) { return c >= 0 && c < ALL_CLUBS; }

// Scores stored as winner's (or conceding) goals x 256 + the other's: beaten
// by a larger margin, or the same margin with more goals in the high byte.
bool beats_score(int high, int low, uint16_t stored) {
    if (stored == NO_SCORE_WORD) return true;
    const int stored_high = stored >> 8, stored_low = stored & 0xFF;
    const int margin = high - low, stored_margin = stored_high - stored_low;
    return margin > stored_margin || (margin == stored_margin && high > stored_high);
}

void store_win(Club& c, int opponent, int own, int other) {
    const uint16_t score = static_cast<uint16_t>(std::min(own, 255) * 256 + std::min(other, 255));
    if (beats_score(own, other, c.season_biggest_win)) {
        c.season_biggest_win = score;
        c.season_biggest_win_opponent = static_cast<uint8_t>(opponent);
    }
    if (beats_score(own, other, c.record_win)) {
        c.record_win = score;
        c.record_win_opponent = static_cast<uint8_t>(opponent);
    }
}

void store_defeat(Club& c, int opponent, int own, int other) {
    const uint16_t score = static_cast<uint16_t>(std::min(other, 255) * 256 + std::min(own, 255));
    if (beats_score(other, own, c.season_heaviest_defeat)) {
        c.season_heaviest_defeat = score;
        c.season_heaviest_defeat_opponent = static_cast<uint8_t>(opponent);
    }
    if (beats_score(other, own, c.record_defeat)) {
        c.record_defeat = score;
        c.record_defeat_opponent = static_cast<uint8_t>(opponent);
    }
}

int column_of_competition(int code) {
    switch (code) {
        case COMPETITION_NATIONAL_CUP:
        case COMPETITION_LEAGUE_CUP:
            return STAT_CUPS;
        case COMPETITION_CHAMPIONS_CUP:
        case COMPETITION_CUP_WINNERS_CUP:
        case COMPETITION_UEFA_CUP:
            return STAT_EUROPE;
        default:
            return STAT_LEAGUE;
    }
}

}  // namespace

GoalClasses goal_classes_of(int& th, int& ta) {
    if (th > STRENGTH_CAP) {
        ta -= th - STRENGTH_CAP;
        th = STRENGTH_CAP;
    }
    if (ta > STRENGTH_CAP) {
        th -= ta - STRENGTH_CAP;
        ta = STRENGTH_CAP;
    }
    return {th / GOAL_CLASS_WIDTH, ta / GOAL_CLASS_WIDTH};
}

namespace {

// Each rating 0..100 as the calculation stores it: as it stands, or rescaled
// by one of the factors a result gives (95, 100, 110), one row for each.
using StoredRatings = std::array<uint8_t, 101>;
constexpr StoredRatings stored_ratings_row(int factor) {
    StoredRatings row{};
    for (int r = 0; r <= 100; ++r)
        row[static_cast<std::size_t>(r)] = static_cast<uint8_t>(factor == 0 ? r : scale_rating(r, factor));
    return row;
}
constexpr std::array<StoredRatings, 4> STORED_RATINGS = {stored_ratings_row(0), stored_ratings_row(95),
                                                         stored_ratings_row(100), stored_ratings_row(110)};

const StoredRatings& stored_ratings(bool scaled, int factor) {
    if (!scaled) return STORED_RATINGS[0];
    return STORED_RATINGS[factor == 95 ? 1 : factor == 100 ? 2 : 3];
}

// Set-up: the referee and the pitch (the home manager's, else the away
// manager's choice) and each side's motivation.
void set_up_sides(Side (&sides)[2], int h, int a, int& referee, int& pitch) {
    referee = random_below(REFEREE_COUNT);
    pitch = PITCH_GOOD;
    sides[0].club = h;
    sides[1].club = a;
    for (int i = 0; i < 2; ++i) {
        Side& side = sides[i];
        side.manager = find_manager_of_club(side.club);
        if (side.manager >= 0) {
            const ManagerSlot& m = manager_slots[side.manager];
            if (i == 0 || sides[0].manager < 0) {
                pitch = m.pitch <= PITCH_WET ? static_cast<int>(m.pitch) : static_cast<int>(PITCH_GOOD);
                referee = m.referee < REFEREE_COUNT ? m.referee : referee;
            }
            side.motivation = random_below(m.win_bonus + 1);
        } else {
            side.motivation = std::max(random_below(7) - 3, 0);
        }
    }
}

// Each side's eleven, style and line ratings, the training of a managed
// side counted in.
void rate_lines(Side (&sides)[2], int pitch) {
    // Read once: the stores of the eleven below could alias the squad size
    // and the player table's size.
    const unsigned table_size = static_cast<unsigned>(players().size());
    for (int i = 0; i < 2; ++i) {
        Side& side = sides[i];
        const Club& c = clubs[side.club];
        take_line_counts(side, c);
        const int in_squad = c.squad_size;
        for (int s = 0; s < TEAM_PLAYERS; ++s) {
            // A squad of fewer than eleven leaves its last places empty.
            const int p = s < in_squad ? c.squad[s] : -1;
            const int player = static_cast<unsigned>(p) < table_size ? p : -1;
            side.player[s] = player;
            match_state.starting_players[rating_index(i, s)] = static_cast<int16_t>(player);
        }
        side.passing = c.passing_style + 1;
        if (c.team_style == 1)
            side.defence_weight = 5, side.attack_weight = 3;
        else if (c.team_style == 2)
            side.defence_weight = 3, side.attack_weight = 5;

        // Line ratings: the keeper, then each line's run of slots.
        const int mid_first = 1 + side.defenders, att_first = mid_first + side.midfielders;
        side.keeper = rate_slots<LINE_KEEPER>(side, 0, 1, pitch);
        side.defence = rate_slots<LINE_DEF>(side, 1, mid_first, pitch);
        side.midfield = rate_slots<LINE_MID>(side, mid_first, att_first, pitch);
        side.attack = rate_slots<LINE_ATT>(side, att_first, TEAM_PLAYERS, pitch);
        side.total = side.keeper + side.defence + side.midfield + side.attack;
        if (side.manager >= 0) {
            const int t = training_level(manager_slots[side.manager], c);
            for (int* v : {&side.total, &side.attack, &side.defence, &side.midfield, &side.keeper})
                *v = *v * (t + 150) / 200;
        }
    }
}

// Strength and score: each side's strength against the other's, the goal
// classes they fall in, a rigged club's class moved, and the score drawn.
void settle_score(Side (&sides)[2], int h, int a) {
    for (int i = 0; i < 2; ++i) {
        const Side& own = sides[i];
        const Side& other = sides[1 - i];
        sides[i].strength =
            own.total +
            (own.attack / 2 * (own.passing + 1) + own.midfield / (2 * own.passing)) * own.attack_weight / 4 -
            (other.midfield / 2 + other.keeper + other.defence) * other.defence_weight / 4;
    }
    Side& home = sides[0];
    Side& away = sides[1];
    home.strength = home.strength * 110 / 100;
    const GoalClasses classes = goal_classes_of(home.strength, away.strength);
    int gh = classes.home, ga = classes.away;
    if (clubs[h].rigged) {
        if (gh > 0)
            --gh;
        else if (ga != 4)
            ++ga;
    }
    if (clubs[a].rigged) {
        if (ga > 0)
            --ga;
        else if (gh != 4)
            ++gh;
    }
    if (gh == ga && random_below(3) == 1) {
        int& stronger = home.strength > away.strength ? gh : ga;
        int& weaker = home.strength > away.strength ? ga : gh;
        if (stronger == 4)
            --weaker;
        else
            ++stronger;
    }
    gh = std::clamp(gh, 0, 4);
    ga = std::clamp(ga, 0, 4);
    home.goal_class = gh;
    away.goal_class = ga;
    const int score = SCORE_TABLE[gh][ga][random_below(10)];
    home.goals = score >> 8;
    away.goals = score & 0xFF;
    const int division = static_cast<int8_t>(clubs[h].division);  // a pool club's 255 reads as -1
    if (random_below(30) > 22 - division) {
        for (int i = 0; i < 2; ++i) {
            Side& own = sides[i];
            Side& other = sides[1 - i];
            if (own.goals == 3 && own.goals > other.goals) {
                own.goals += random_below(3);
                if (own.goals > 3 && other.goals > 0) other.goals += random_below(2);
            }
        }
    }
}

// Performance ratings, and the appearance of each player who took part
// (nothing until the match's end reads the appearances or the games
// clause, so they are counted here, where each player is read anyway).
void rate_performances(const Side (&sides)[2], Ratings& ratings, bool friendly, int column) {
    for (int i = 0; i < 2; ++i) {
        const Side& side = sides[i];
        for (int s = 0; s < TEAM_PLAYERS; ++s) {
            if (side.player[s] < 0) continue;
            Player& p = players()[side.player[s]];
            if (!friendly) {
                p.appearances[STAT_TOTAL] = add_to_word(p.appearances[STAT_TOTAL], 1);
                p.appearances[column] = add_to_word(p.appearances[column], 1);
                if (p.games_clause > 0 && p.games_clause != 255) --p.games_clause;
            }
            const unsigned q = (p.skill(SKILL_FITNESS) + 100u) * p.skill(SKILL_PASSING) / 200;
            // Each test adds 2 below q + 90, -2 from there to q + 120 and -3
            // past it: the draws below each mark are counted and the change
            // added once. A draw is below a mark when its fraction is at most
            // the mark's bound; a mark past 209 has every draw below it.
            const int tests = random_below(10) + 5;
            const uint64_t fair = TEST_DRAW_BELOW[std::min(q + 90, 210u)];
            const uint64_t poor = TEST_DRAW_BELOW[std::min(q + 120, 210u)];
            int below_fair = 0, below_poor = 0;
            const auto test = [&below_fair, &below_poor, fair, poor] {
                const uint64_t f = draw_fraction<210>();
                below_fair += f <= fair;
                below_poor += f <= poor;
            };
            // Every player has at least five tests: those need no count check.
            for (int n = 0; n < 5; ++n) test();
            for (int n = 5; n < tests; ++n) test();
            int change = 4 * below_fair + below_poor - 3 * tests;
            if (s > 0) {
                // 1..5 tackles for a defender, 1..3 for the others: one draw
                // either way, its range chosen without a branch.
                const int tackles = random_below_either<5, 3>(s <= side.defenders) + 1;
                // A tackle is beaten by a draw above the tackling skill + 130.
                const uint64_t held = TACKLE_DRAW_HELD[p.skill(SKILL_TACKLING)];
                int beaten = 0;
                for (int n = 0; n < tackles; ++n) {
                    const uint64_t f = draw_fraction<500>();
                    beaten += f > held;
                }
                change -= 3 * beaten;
            }
            ratings.add(i, s, change);
        }
    }
}

// Statistics: free kicks, possession, shots and corners.
void count_statistics(const Side (&sides)[2], int pitch) {
    for (int i = 0; i < 2; ++i) {
        const Side& own = sides[i];
        const Side& other = sides[1 - i];
        const Club& c = clubs[own.club];
        int f = 3 * own.bookings + 10;
        if (clubs[other.club].offside_trap) f += 5;
        f += other.goal_class - own.goal_class;
        if (c.tackling_style == 0)
            f += 5;
        else if (c.tackling_style == 2)
            f -= 3;
        if (pitch == PITCH_ICY)
            f += 4;
        else if (pitch == PITCH_MUDDY)
            f += 2;
        else if (pitch == PITCH_WET)
            f += 3;
        f += own.free_kicks_by_character;
        f = random_below(f) - 5;
        if (f < own.bookings) f = own.bookings + 1;
        match_state.free_kicks[i] = f;
    }
    const int d = sides[0].strength - sides[1].strength;
    int possession = d / 44 + 50;
    const int spread = std::min(std::abs(d / 88) + 5, 10);
    possession = possession + random_below(spread) - spread / 2;
    if (possession < 25)
        possession = 25 + random_below(10);
    else if (possession > 75)
        possession = 75 - random_below(10);
    match_state.possession = {possession, 100 - possession};
    for (int i = 0; i < 2; ++i) {
        const Side& own = sides[i];
        const Club& c = clubs[own.club];
        // The possession draw, then the extra one: sequenced, so every compiler draws alike.
        const int from_possession = random_below(match_state.possession[i]) / 5;
        int shots = from_possession + random_below(5);
        if (c.team_style == 2)
            shots += random_below(3);
        else if (c.team_style == 1)
            shots -= random_below(3);
        if (clubs[sides[1 - i].club].offside_trap) shots -= 1;
        const int attack_per_man = own.attack / own.attackers;
        int on_target = (attack_per_man + 100) * (2 * shots / 3) / 200;
        if (on_target < own.goals) on_target = own.goals;
        int off_target = shots - on_target;
        if (off_target < 1) off_target = 1;
        match_state.shots_on_target[i] = on_target;
        match_state.shots_off_target[i] = off_target;
    }
    for (int i = 0; i < 2; ++i)
        match_state.corners[i] = random_below(sides[i].attack / sides[i].attackers + match_state.possession[i]) / 25;
}

// Results into the match state. The substitutes' ratings stay 0, which
// rescaling keeps.
int store_result(const Side (&sides)[2], const Ratings& ratings, bool scaled) {
    const Side& home = sides[0];
    const Side& away = sides[1];
    const int result = std::min(home.goals, 255) * 256 + std::min(away.goals, 255);
    const RatingFactors factors = rating_factors_of_result(result);
    for (int side = 0; side < 2; ++side) {
        const StoredRatings& stored = stored_ratings(scaled, side == 0 ? factors.home : factors.away);
        for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
            const int i = rating_index(side, slot);
            const int rating = sides[side].player[slot] < 0 ? 0 : std::clamp(ratings.value[i], 1, 100);
            match_state.ratings[i] = stored[static_cast<std::size_t>(rating)];
        }
    }
    match_state.goals = {home.goals, away.goals};
    match_state.bookings = {home.bookings, away.bookings};
    match_state.sendings_off = {home.sendings_off, away.sendings_off};
    return result;
}

// The calculation. With `scaled` the ratings are stored rescaled by the
// result, as scale_ratings_by_result rescales them: the store writes each
// rating once.
int calculate_result(int h, int a, bool scaled) {
    if (!is_club(h) || !is_club(a)) return 0;
    const bool friendly = day_type_of(calendar.day) == DayType::Friendly;
    const int column = std::clamp(today_competition_column, 0, 2);

    int referee = 0, pitch = PITCH_GOOD;
    Side sides[2];
    set_up_sides(sides, h, a, referee, pitch);

    clear_result_fields();
    match_state.home_club = h;
    match_state.away_club = a;
    match_state.pitch_condition = static_cast<uint8_t>(pitch);
    Ratings ratings;
    ratings.value.fill(50);

    rate_lines(sides, pitch);
    settle_score(sides, h, a);
    rate_performances(sides, ratings, friendly, column);

    // Goals, bookings and injuries, the home side first.
    for (int i = 0; i < 2; ++i) {
        score_goals(sides[i], i, sides[1 - i], ratings, friendly, column);
        show_cards(sides[i], i, ratings, referee, column);
        hurt_players(sides[i], i);
    }

    count_statistics(sides, pitch);

    // The crowd.
    if (!friendly && sides[0].manager < 0 && sides[1].manager < 0) record_crowd(h, a);

    return store_result(sides, ratings, scaled);
}

}  // namespace

int calculate_match_result(int h, int a) { return calculate_result(h, a, false); }

void add_calculated_goal(int side, const GoalEntry& goal) {
    int& listed = match_state.goal_count[side];
    if (listed >= 0 && listed < GOAL_LIST_SIZE) match_state.goal_list[side][static_cast<std::size_t>(listed++)] = goal;
}

int calculate_scaled_match_result(int h, int a) { return calculate_result(h, a, true); }

void record_club_match(int h, int a, int gh, int ga) {
    if (!is_club(h) || !is_club(a)) return;
    Club& home = clubs[h];
    Club& away = clubs[a];
    const int dh = home.division, da = away.division;
    const int places = dh == da ? find_league_position(h) - find_league_position(a) : 0;
    int add_h = 0, add_a = 0;
    if (dh > da || (dh == da && places > 12)) {
        // The underdog at home.
        if (gh > ga) {
            add_h = 12, add_a = -6;
            if (gh / 2 > ga) add_h = 14, add_a = -8;
        } else if (ga > gh) {
            add_a = 3;
            if (ga / 3 > gh) add_a = 4, add_h = -1;
        } else {
            add_h = 3;
        }
    } else if (dh < da || (dh == da && places < -12)) {
        // The favourite at home.
        if (gh > ga) {
            add_h = 3;
            if (gh / 3 > ga) add_h = 4, add_a = -1;
        } else if (ga > gh) {
            add_a = 12, add_h = -5;
            if (ga / 2 > gh) add_a = 14, add_h = -7;
        } else {
            add_a = 3;
        }
    } else if (gh != ga) {
        const bool home_won = gh > ga;
        const int winner_goals = home_won ? gh : ga, loser_goals = home_won ? ga : gh;
        int win = 5, lose = -3;
        if (winner_goals / 2 > loser_goals) win = 6, lose = -4;
        add_h = home_won ? win : lose;
        add_a = home_won ? lose : win;
    } else {
        add_h = add_a = 2;
    }
    home.result_score = add_to_word(home.result_score, add_h);
    away.result_score = add_to_word(away.result_score, add_a);
    home.result_count = add_to_byte(home.result_count, 1);
    away.result_count = add_to_byte(away.result_count, 1);
    if (gh > ga) {
        store_win(home, a, gh, ga);
        store_defeat(away, h, ga, gh);
    } else if (ga > gh) {
        store_win(away, h, ga, gh);
        store_defeat(home, a, gh, ga);
    }
}

int play_fixture(int h, int a, int w) {
    if (!is_club(h) || !is_club(a)) return 0;
    const int mh = find_manager_of_club(h);
    const int ma = find_manager_of_club(a);
    const ManagerSlot& slot = manager_slots[mh >= 0 ? mh : ma >= 0 ? ma : 0];
    int r;
    if ((mh >= 0 || ma >= 0) && slot.match_result != -1) {
        count_down_bans<false>(h);
        count_down_bans<false>(a);
        r = static_cast<uint16_t>(slot.match_result);  // the viewer has written its statistics
    } else {
        count_down_bans<true>(h);
        count_down_bans<true>(a);
        if (h >= LEAGUE_CLUBS) fill_club_squad(h);
        if (a >= LEAGUE_CLUBS) fill_club_squad(a);
        r = calculate_scaled_match_result(h, a);
        record_match_statistics(h, a, r >> 8, r & 0xFF);
        clear_carded_flags_of_match();
    }
    const int gh = (r >> 8) & 0xFF, ga = r & 0xFF;
    book_match_result(h, a, gh, ga, w);
    record_club_match(h, a, gh, ga);
    return r;
}

void play_other_matches() {
    const DayType type = day_type_of(calendar.day);
    if (type == DayType::League) {
        today_competition_column = STAT_LEAGUE;
        for (int d = 0; d < DIVISIONS; ++d) {
            const FixtureRound* round = league_round_of_day(d, calendar.league_days_played);
            if (round == nullptr) continue;
            const int pairs = std::min<int>(matches_per_round[d], PAIRS_PER_ROUND);
            for (int j = 0; j < pairs; ++j) {
                const FixturePair& pair = round->pairs[j];
                league_results_of_day[d][j] =
                    static_cast<int16_t>(play_fixture(pair.home, pair.away, LEAGUE_WIN_POINTS[d]));
            }
        }
    } else {
        const DayCupFixtures today = list_day_cup_fixtures(type);
        for (int i = 0; i < std::min(today.count, MAX_DAY_CUP_FIXTURES); ++i) {
            const CupFixture& f = today.fixtures[i];
            if (f.away == BYE || !is_club(f.home) || !is_club(f.away)) continue;
            today_competition_column = column_of_competition(f.competition);
            const int r = play_fixture(f.home, f.away, 0);
            if (f.result != nullptr) *f.result = static_cast<int16_t>(r);
        }
    }
    sort_division_tables();
    if (type == DayType::League) record_manager_league_positions(calendar.league_days_played);
    report_players_abroad();
}

}  // namespace vlm2
