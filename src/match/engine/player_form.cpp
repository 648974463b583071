// Match form and in-match injuries.
#include "match/engine/player_form.h"

#include <algorithm>
#include <array>

#include "club/injuries.h"
#include "club/training.h"
#include "club/transfer_market.h"
#include "club/valuation.h"
#include "match/engine/engine_common.h"
#include "match/engine/match_tactics.h"
#include "records/random.h"

namespace vlm2 {

namespace {

// Works out each player's form and walking speed for the current minute, and decides whether a
// tackled player is hurt. The form update combines the player's record with the match rating,
// score, minute, fitness training and captain's influence, and overwrites the previous values. The
// injury test rolls against odds set by the pitch, notes the injury in the match lists, asks for a
// substitute and then runs the form update again. All 22 record pointers must be set before either
// runs.
constexpr int BUDGET_REPUTATION = 20;

// Counts only while the side is behind. For characters 15 to 17 the captain matters: with
// influence 5 they get 1, 1 and 2, with -5 they get -9, -5 and -2.
int character_term(int character, int influence) {
    switch (character) {
        case 15:
            return influence - 4;
        case 16:
            return influence * 2 / 3 - 2;
        case 17:
            return influence / 2;
        case 18:
            return 2;
        case 19:
            return 6;
        default:
            return 0;
    }
}

void list_injured(int side, int player) {
    auto& list = match_state.injury_list[side];
    // A player already listed is left where he is, so a second injury does not add him twice.
    for (int k = 0; k < INJURED_LIST_ENTRIES; ++k)
        if (list[k].player == player) return;
    // Shifts from the back so that no entry is overwritten before it is copied; the oldest of nine
    // drops out.
    for (int k = INJURED_LIST_ENTRIES - 1; k > 0; --k) list[k] = list[k - 1];
    list[0] = InjuryEntry{player, match_state.minute};
    int& count = match_state.injury_count[side];
    count = std::min(count + 1, INJURED_LIST_ENTRIES);
}

}  // namespace

InjuryOdds injury_odds(int pitch_condition) {
    static constexpr std::array<InjuryOdds, 5> ODDS = {{{30, 0}, {35, 10}, {45, 20}, {35, 5}, {37, 10}}};
    return ODDS[std::clamp(pitch_condition, 0, 4)];
}

void update_player_match_form() {
    MatchState& m = match_state;
    const bool late = m.minute >= 40;
    // The divisor shrinks from 50 at minute 40 to 10 from minute 80, so a rating counts for more
    // late on: 90 adds (90 - 60) / 10 = 3 at minute 80.
    const int a = std::clamp(90 - m.minute, 10, 50);
    const int64_t half_budget = transfer_budgets[std::min(BUDGET_REPUTATION, REPUTATIONS - 1)] / 2;
    // The panel's selected player is let go with every form update.
    m.selected_player = -1;
    int influence = 0;
    for (int i = 0; i < MATCH_PLAYERS; ++i) {
        MatchPlayer& mp = match_players[i];
        const int side = side_of(i);
        // Fetched once per side, at its first index, and reused for the rest; this relies on the
        // loop taking the sides one after the other.
        if (i == first_index(side)) influence = captain_influence(i);
        const Player& p = *mp.record;
        const int rating = m.ratings[i];
        mp.rating_copy = static_cast<uint8_t>(rating);
        int g = value_player(nullptr, p) > half_budget ? 5 : 0;
        int h = 0;
        if (late) {
            g += (rating - 60) / a;
            const int stamina = p.skill(SKILL_STAMINA);
            // Stamina 60 at minute 70 falls short by 20. A training factor of 50 leaves h at -20,
            // while 90 stretches the stamina to 72 and h to -8.
            if (stamina - m.minute - 10 < 0)
                h = stamina * (training_factor(TRAINING_FITNESS, i) + 150) / 200 - m.minute - 10;
        }
        const int l = m.goals[side] < m.goals[1 - side] ? character_term(p.character, influence) : 0;
        int form = p.skill(SKILL_FITNESS) + p.morale / 10 + p.performance[STAT_TOTAL] / 12 + g + h + l - 14;
        if (p.available == 0) form /= 2;
        form = std::clamp(form, 10, 110);
        mp.form = static_cast<uint8_t>(form);
        // Form 80 with pace 70 gives (56 + 10) / 15 + 3 = 7. The upper limit of 10 matches the
        // last row of STEP_PATTERN.
        const int speed = std::clamp((form * p.skill(SKILL_PACE) / 100 + 10) / 15 + 3, 3, 10);
        mp.speed = mp.base_speed = static_cast<int8_t>(speed);
    }
}

int injure_player(int tackler, int victim) {
    MatchState& m = match_state;
    if (tackler < 0) {
        victim = m.selected_player;
        if (victim < 0 || victim >= MATCH_PLAYERS) return 0;
        tackler = random_below(MATCH_PLAYERS);
    }
    if (victim < 0 || victim >= MATCH_PLAYERS) return 0;
    MatchPlayer& mp = match_players[victim];
    if (mp.player < 0) return 0;
    Player& p = *mp.record;
    const InjuryOdds odds = injury_odds(m.pitch_condition);
    const int fitness = p.skill(SKILL_FITNESS);
    // Fitness 80 draws from 160 values, so a threshold of 30 hurts him in 30 of 160 tackles and
    // the icy pitch's 45 in 45 of 160.
    if (random_below(fitness * 3 / 4 + 100) >= odds.threshold) return 0;
    m.event.injury = 1;
    const int roll = random_below(odds.extra + 240);
    // With fitness 80 the bar lies between 180 and 229, and a roll above it is serious. The
    // pitch's extra range adds high rolls, so it makes serious injuries likelier.
    const int bar = fitness + 100 + random_below(50);
    bool injured;
    if (roll <= bar)
        injured = inflict_injury(mp.player, INJURY_KNOCK) == 0;
    else
        injured = (inflict_injury(mp.player, INJURY_SERIOUS), true);
    const int side = side_of(victim);
    if (injured) {
        p.available = 0;
        m.substitution_needed = 1;
        m.substitution_side = side;
        list_injured(side, mp.player);
        if (m.injury_pair_count < INJURY_PAIRS_SIZE)
            m.injury_pairs[m.injury_pair_count++] = InjuryPair{victim, tackler};
        if (club_of_side(side).managed != 1) {
            m.bench_request[side] = 1;
            m.injured_waiting[side] = victim;
        }
    }
    // Runs after available is cleared, so the victim's halved form and lower speed apply at once.
    // It also clears selected_player, which was read above.
    update_player_match_form();
    m.event.injury_kind = p.injury_kind == 0 ? 1 : p.injury_kind;
    return 1;
}

}  // namespace vlm2
