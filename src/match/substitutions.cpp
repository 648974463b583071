// Taking off, changing places and substitutes coming on; the bench request
// of each frame.
#include "match/substitutions.h"

#include <algorithm>
#include <span>
#include <utility>

#include "match/engine/engine_common.h"
#include "match/engine/match_hooks.h"
#include "match/engine/match_state.h"
#include "match/engine/match_tactics.h"
#include "match/engine/player_form.h"
#include "match/engine/player_movement.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "season/match_stats.h"

namespace vlm2 {

namespace {

constexpr int32_t FIRST_BENCH_PLACE = TEAM_PLAYERS;  // squad slots 11, 12, 13
constexpr int32_t LAST_BENCH_PLACE = TEAM_PLAYERS + BENCH_SLOTS - 1;
constexpr uint8_t INSTRUCTION_NONE = 0;
constexpr uint8_t INSTRUCTION_MAN_TO_MAN = 5;
constexpr int TIRED_FITNESS = 50;  // a player off at this fitness or less counts as hurt

bool is_pitch_slot(int32_t slot) { return slot >= 0 && slot < TEAM_PLAYERS; }
bool is_bench_place(int32_t slot) { return slot >= FIRST_BENCH_PLACE && slot <= LAST_BENCH_PLACE; }

int open_side() { return match_bench().side == 1 ? 1 : 0; }

int16_t add_to_word(int16_t value, int change) {
    return static_cast<int16_t>(std::clamp(value + change, -32768, 32767));
}

// Two players of the side exchange their line-up slots: each keeps his
// place on the pitch, shirt, status and rating and takes the other's
// formation entry.
void change_places(int side, int32_t a, int32_t b) {
    MatchState& m = match_state;
    const int ia = first_index(side) + a, ib = first_index(side) + b;
    std::swap(match_players[ia], match_players[ib]);
    const std::span<Player> table = players();
    for (const int i : {ia, ib}) {
        MatchPlayer& p = match_players[i];
        if (p.player >= 0 && static_cast<std::size_t>(p.player) < table.size()) p.record = &table[p.player];
    }
    std::swap(m.starting_players[ia], m.starting_players[ib]);
    std::swap(m.ratings[ia], m.ratings[ib]);
}

// The substitute of a bench place comes on for the pitch slot's player.
// Refused when that player has left the pitch, or when the place no longer
// holds its own substitute (he came on already: the place now holds the
// player he replaced, who cannot come back).
uint8_t bring_on(int side, int32_t slot, int32_t place, bool human) {
    MatchState& m = match_state;
    const int i = first_index(side) + slot;
    MatchPlayer& p = match_players[i];
    if (p.status == STATUS_OFF) return 0;
    const int k = place - FIRST_BENCH_PLACE;
    int16_t& bench_place = m.bench[side][k];
    if (bench_place != place) return 0;
    const Club& club = club_of_side(side);
    const std::span<Player> table = players();
    if (place >= club.squad_size || place >= SQUAD_MAX) return 0;
    const int on = club.squad[place];
    if (on < 0 || static_cast<std::size_t>(on) >= table.size()) return 0;

    const int off = p.player;
    const bool hurt = p.record != nullptr && p.record->skill(SKILL_FITNESS) <= TIRED_FITNESS;
    if (m.substitution_count >= 0 && m.substitution_count < SUBSTITUTION_LIST_SIZE)
        m.substitution_list[m.substitution_count++] = SubstitutionEntry{on, off, m.minute, hurt ? 1 : 0};

    const int16_t off_shirt = p.shirt;
    const int16_t target_x = p.target_x, target_y = p.target_y;
    p.player = static_cast<int16_t>(on);
    p.record = &table[on];
    p.shirt = static_cast<int16_t>(place + 1);
    p.goals = 0;
    p.status = STATUS_ON_PITCH;
    p.taken_off = 0;
    p.x = OFF_PITCH_X;
    p.y = OFF_PITCH_Y;
    set_move_target(target_x, target_y, p);
    update_player_match_form();

    Player& r = table[on];
    const int column = std::clamp<int>(today_competition_column, 0, STAT_TOTAL - 1);
    r.sub_appearances[STAT_TOTAL] = add_to_word(r.sub_appearances[STAT_TOTAL], 1);
    r.sub_appearances[column] = add_to_word(r.sub_appearances[column], 1);
    if (r.games_clause > 0 && r.games_clause != 255) --r.games_clause;

    // The statistics: the substitute takes the pitch entry at the starting
    // rating, the player off keeps his rating in the bench entry.
    const int bench_entry = MATCH_PLAYERS + side * BENCH_SLOTS + k;
    m.starting_players[i] = static_cast<int16_t>(on);
    m.ratings[bench_entry] = m.ratings[i];
    m.ratings[i] = START_RATING;
    bench_place = static_cast<int16_t>(off_shirt - 1);
    if (human) ++m.substitutions_made[side];
    return 1;
}

uint8_t change_side(int side, int32_t a, int32_t b, bool human) {
    if (is_bench_place(a)) std::swap(a, b);
    if (!is_pitch_slot(a)) return 0;
    if (is_pitch_slot(b)) {
        change_places(side, a, b);
        return 1;
    }
    if (!is_bench_place(b)) return 0;
    return bring_on(side, a, b, human);
}

// After a bench visit only defenders keep "Man 2 Man".
void drop_marking_beyond_defenders(int side) {
    const int defenders = std::clamp(defenders_of(side), 0, TEAM_PLAYERS - 1);
    for (int s = defenders + 1; s < TEAM_PLAYERS; ++s) {
        MatchPlayer& p = match_players[first_index(side) + s];
        if (p.instruction == INSTRUCTION_MAN_TO_MAN) p.instruction = INSTRUCTION_NONE;
    }
}

// A human manager at his bench: the side (asked when both clubs are
// human-run, at every visit), its manager current for the visit, the
// screens, the formations read again; then the match screen afresh and the
// replay ring empty.
void visit_bench() {
    MatchState& m = match_state;
    MatchBench& bench = match_bench();
    bench.in_match = 1;
    m.substitutions_open = 0;
    m.substitution_requested = 0;
    const bool home_human = m.home_slot != nullptr, away_human = m.away_slot != nullptr;
    int side = 1;
    if (home_human && away_human)
        side = bench_screens().ask_subs_team() == 1 ? 1 : 0;
    else if (home_human)
        side = 0;
    bench.side = side;
    {
        const int manager = find_manager_of_club(side == 0 ? m.home_club : m.away_club);
        CurrentManagerScope scope(manager >= 0 ? manager : current_manager);
        bench_screens().visit_bench();
    }
    load_match_tactics(m.home_club, m.away_club);
    drop_marking_beyond_defenders(side);
    bench.in_match = 0;
    MatchPresentation& view = match_presentation();
    view.setup_match_screen(SCREEN_AFTER_TEAM_TALK);
    view.clear_replay();
}

// The operations the Team Selection screen asks for in a match.
class MatchSubstitutions final : public SubstitutionOps {
public:
    uint8_t make_substitution(int32_t row_a, int32_t row_b, int32_t count) override {
        return vlm2::make_substitution(row_a, row_b, count);
    }
    void take_player_off(int32_t row) override { vlm2::take_player_off(row); }
};
constinit MatchSubstitutions match_substitutions;
constinit BenchScreens nobody_at_the_bench;

}  // namespace

constinit Seam<SubstitutionOps> substitution_ops_seam{match_substitutions};
SubstitutionOps& match_substitution_ops() { return match_substitutions; }

namespace {
MatchBench bench;
}  // namespace

MatchBench& match_bench() { return bench; }
void reset_match_bench() { bench = MatchBench{}; }
constinit Seam<BenchScreens> bench_screens_seam{nobody_at_the_bench};

void take_player_off(int32_t slot) {
    if (!is_pitch_slot(slot)) return;
    const int side = open_side();
    int on_pitch = 0;
    for (int s = 0; s < TEAM_PLAYERS; ++s) on_pitch += is_on_pitch(match_players[first_index(side) + s]) ? 1 : 0;
    if (on_pitch < MIN_PLAYERS_TO_TAKE_OFF) {
        bench_screens().show_message(TEXT_TOO_FEW_TO_TAKE_OFF);
        return;
    }
    MatchPlayer& p = match_players[first_index(side) + slot];
    if (!is_on_pitch(p) || !bench_screens().confirm_take_off(slot)) return;
    set_move_target(OFF_PITCH_X, OFF_PITCH_Y, p);
    p.status = STATUS_OFF;
    p.taken_off = 1;
}

uint8_t make_substitution(int32_t a, int32_t b, int32_t human) {
    const MatchState& m = match_state;
    int side = 0;
    if (human != 0)
        side = m.away_slot != nullptr && open_side() == 1 ? 1 : 0;
    else
        side = m.away_slot == nullptr ? 1 : 0;
    return change_side(side, a, b, human != 0);
}

void handle_bench_request() {
    MatchState& m = match_state;
    // A manager's request opens the bench at the next restart; one made
    // while play already stands (a restart being set up or waited for, a
    // kick-off after a goal, the goalkeeper holding the ball while the sides
    // re-form) is served in that stoppage instead of waiting for another.
    if (m.substitution_requested && m.state != PHASE_OPEN_PLAY) m.substitutions_open = 1;
    if (!m.substitutions_open) return;
    for (int side = 0; side < 2; ++side) {
        if (!m.bench_request[side]) continue;
        m.substitutions_open = 0;
        m.bench_request[side] = 0;
        const int injured = m.injured_waiting[side];
        m.injured_waiting[side] = -1;
        if (injured < 0 || injured >= MATCH_PLAYERS || m.injury_substitutions[side] >= MAX_SUBSTITUTIONS) continue;
        if (change_side(side, slot_of(injured), FIRST_BENCH_PLACE + m.injury_substitutions[side], false) == 1)
            ++m.injury_substitutions[side];
    }
    if (m.substitution_requested) visit_bench();
}

}  // namespace vlm2
