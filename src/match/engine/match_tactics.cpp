// Formations, takers, captain and training factors in the match.
#include "match/engine/match_tactics.h"

#include <algorithm>
#include <string_view>

#include "common/fixed_text.h"
#include "match/engine/engine_common.h"
#include "match/engine/match_moves.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/tactic_records.h"
#include "setup/tactics_files.h"

namespace vlm2 {

namespace {

// The manager's slot of a side's club, or null for a computer club.
const ManagerSlot* manager_of_side(int side) {
    const Club& club = club_of_side(side);
    if (club.managed != 1) return nullptr;
    // A failed search also yields null, so a managed club without a slot is treated like a
    // computer club.
    const int manager = find_manager_of_club(side == 0 ? match_state.home_club : match_state.away_club);
    return manager >= 0 ? &manager_slots[manager] : nullptr;
}

// The engine index of the side's player in squad slot `slot`, still on the pitch.
int match_index_of_slot(int side, int slot) {
    const Club& club = club_of_side(side);
    // Slots beyond the eleven are refused, so a captain or taker listed further down the squad
    // gives -1.
    if (slot < 0 || slot >= TEAM_PLAYERS || slot >= club.squad_size) return -1;
    const int player = club.squad[slot];
    // Searches by Player index instead of assuming that squad slot and engine index agree; once
    // another player takes his place, the old one is no longer found.
    for (int s = 0; s < TEAM_PLAYERS; ++s) {
        const MatchPlayer& p = match_players[first_index(side) + s];
        if (p.player == player && player >= 0) return is_on_pitch(p) ? first_index(side) + s : -1;
    }
    return -1;
}

// Turns the manager's choice for one kind of kick into an engine index. -1 means a computer side,
// no choice, or a chosen man who is not on the pitch, so callers need a fallback.
int chosen_taker(int index, int which) {
    const int side = side_of(index);
    const ManagerSlot* slot = manager_of_side(side);
    if (slot == nullptr) return -1;
    const int squad_slot = slot->takers[which];
    // 0 is the empty value here, so the player in squad slot 0 cannot be a chosen taker.
    if (squad_slot == 0) return -1;
    return match_index_of_slot(side, squad_slot);
}

}  // namespace

bool read_named_formation(std::string_view name, Formation& destination) {
    for (int k = 0; k < formation_files.count; ++k) {
        if (text_of(formation_files.entries[k].name) != name) continue;
        formation_files.current = formation_files.entries[k];
        set_formation_slot_name();
        // The first entry with this name decides: if its read fails, later entries are not tried,
        // and formation_files.current stays on it.
        return read_formation_file(destination) == 1;
    }
    return false;
}

Formation fixed_formation() {
    Formation f{};
    set_text(f.name, FALLBACK_FORMATION_NAME);
    f.defenders = 4;
    f.midfielders = 4;
    f.attackers = 2;
    // Board x runs from the own goal line (0) to the opponents' (401).
    static constexpr BoardPosition BASE[TEAM_PLAYERS] = {{10, 121},  {80, 35},   {70, 95},  {70, 147},
                                                         {80, 207},  {175, 35},  {165, 95}, {165, 147},
                                                         {175, 207}, {260, 100}, {260, 142}};
    for (int s = 0; s < POSITION_SETS; ++s) {
        int shift = 0, lean = 0;
        if (s < SET_TAKING_TOP_CORNER) {
            const int area = s % PITCH_AREAS;
            const bool attacking = s < SET_DEFENDING_AREA_0;
            // Area 3 gives 120 - 60 + 30 = 90 when attacking but 40 when defending, and its row 0
            // leans the team 25 units towards smaller y.
            shift = (area % 4) * 40 - 60 + (attacking ? 30 : -20);
            lean = (area / 4 - 1) * 25;
        } else if (s == SET_KICKING_OFF || s == SET_DEFENDING_KICK_OFF) {
            shift = -40;
        }
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            BoardPosition pos = BASE[p];
            if (p > 0) {
                // The keeper stays on his base spot. The others may go up to x = 390 in the area
                // sets but 190 in the rest, so an attacker at 260 is pulled back to 190 for a
                // corner.
                pos.x = static_cast<int16_t>(std::clamp(pos.x + shift, 20, 190 + 200 * (s < SET_TAKING_TOP_CORNER)));
                pos.y = static_cast<int16_t>(std::clamp(pos.y + lean, 10, 231));
            }
            if ((s == SET_KICKING_OFF || s == SET_DEFENDING_KICK_OFF) && p > 0)
                pos.x = static_cast<int16_t>(std::min<int>(pos.x, BOARD_CENTRE_X - 6));
            f.sets[s].position[p] = pos;
        }
    }
    return f;
}

// Works in place on board units, so it must run just once per loaded copy: x = 260 becomes 414,
// and the far edge at 401 is held at 639.
void scale_formation_to_pitch(Formation& formation) {
    for (PositionSet& set : formation.sets)
        for (BoardPosition& p : set.position) {
            p.x = static_cast<int16_t>(std::min(p.x * PITCH_LENGTH / BOARD_LENGTH, PITCH_LENGTH - 1));
            p.y = static_cast<int16_t>(std::min(p.y * PITCH_WIDTH / BOARD_WIDTH, PITCH_WIDTH - 1));
        }
}

void load_match_tactics(int home_club, int away_club) {
    validate_selected_moves();
    // The name lookups below search this list, so it has to be filled first.
    list_formation_files(0);
    const int club_index[2] = {home_club, away_club};
    for (int side = 0; side < 2; ++side) {
        Formation& copy = match_state.formations[side];
        // Never the previous match's copy: the club's, else "4 4 2", else a fixed shape.
        const std::string_view name = text_of(clubs[club_index[side]].formation_name);
        Formation loaded{};
        if (!read_named_formation(name, loaded) && !read_named_formation(FALLBACK_FORMATION_NAME, loaded))
            loaded = fixed_formation();
        copy = loaded;
        scale_formation_to_pitch(copy);
    }
    load_prepared_moves(home_club, away_club);
}

int training_factor(int kind, int index) {
    const ManagerSlot* slot = manager_of_side(side_of(index));
    if (slot == nullptr || kind < 0 || kind >= TRAINING_KINDS) return COMPUTER_TRAINING_FACTOR;
    int level = slot->training_levels[kind];
    // Each point of win_bonus adds 5 to kind 9, up to three points: a bonus of 2 gives +10, a
    // bonus of 5 gives +15.
    if (kind == 9) level += 5 * std::min<int>(slot->win_bonus, 3);
    return level;
}

int captain_influence(int index) {
    const int side = side_of(index);
    const int captain = match_index_of_slot(side, club_of_side(side).captain);
    // A captain who has left the pitch, or whose slot is outside the eleven, has no influence.
    if (captain < 0) return 0;
    switch (player_of(captain).character) {
        case 5:
            return -5;
        case 6:
            return -2;
        case 8:
            return 2;
        case 9:
            return 5;
        default:
            return 0;
    }
}

int corner_taker(int index) { return chosen_taker(index, 0); }
int free_kick_taker(int index) { return chosen_taker(index, 1); }
int penalty_taker(int index) { return chosen_taker(index, 2); }

}  // namespace vlm2
