// A leaving manager's club refilled, and his slot removed.
#include "season/leaving_managers.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "club/player_generation.h"
#include "club/squad_membership.h"
#include "editions/edition.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "setup/history_files.h"

namespace vlm2 {

namespace {

// A name donor is drawn this many times before the players are searched in
// order: a world with few league players never keeps the refill spinning.
constexpr int DONOR_DRAWS = 1000;

Player& player_at(int i) { return players()[static_cast<std::size_t>(i)]; }

bool plays_in_league(int i) {
    const int club = player_at(i).club;
    return i >= FIRST_REAL_PLAYER && club >= 1 && club <= LEAGUE_CLUBS;
}

// A random league player to take a name from; -1 when there is none.
int draw_name_donor() {
    for (int tries = 0; tries < DONOR_DRAWS; ++tries) {
        const int i = random_below(PLAYERS);
        if (plays_in_league(i)) return i;
    }
    for (int i = FIRST_REAL_PLAYER; i < PLAYERS; ++i)
        if (plays_in_league(i)) return i;
    return -1;
}

// The first free record; the line-up slots below FIRST_REAL_PLAYER are never free.
int first_free_player() {
    for (int i = FIRST_REAL_PLAYER; i < PLAYERS; ++i)
        if (player_at(i).club == 0) return i;
    return -1;
}

constexpr std::array<int, 8> BONUS_SKILLS{SKILL_KEEPING,  SKILL_TACKLING, SKILL_PASSING,     SKILL_SHOOTING,
                                          SKILL_THROWING, SKILL_STAMINA,  SKILL_INSPIRATION, SKILL_BALL_CONTROL};

void add_skill_bonus(Player& p, int amount) {
    const int k = BONUS_SKILLS[static_cast<std::size_t>(random_below(static_cast<int>(BONUS_SKILLS.size())))];
    p.set_skill(k, static_cast<uint8_t>(std::min(99, p.skill(k) + amount)));
}

}  // namespace

int fill_squad_after_leaving(int club) {
    if (club < 0 || club >= LEAGUE_CLUBS) return 0;
    Club& c = clubs[static_cast<std::size_t>(club)];
    int added = 0;
    while (c.squad_size < SQUAD_AFTER_LEAVING) {
        const int i = first_free_player();
        if (i < 0) break;
        Player& p = player_at(i);
        std::memset(static_cast<void*>(&p), 0, sizeof(p));
        const int surname_from = draw_name_donor();
        const int first_name_from = draw_name_donor();
        if (surname_from >= 0) std::memcpy(p.surname, player_at(surname_from).surname, sizeof(p.surname));
        if (first_name_from >= 0)
            std::memcpy(p.first_name, player_at(first_name_from).first_name, sizeof(p.first_name));
        const int group = random_below(4);
        const int lift = random_below(4);
        // Quality -1 would only refresh the record: a club of reputation 0 still gets real players.
        const int32_t quality = std::max(0, c.reputation + lift - 1);
        generate_player(p, group, club, quality);
        if (random_below(7) == 0) add_skill_bonus(p, 10);
        if (random_below(7) == 0) add_skill_bonus(p, 5);
        p.age = static_cast<uint8_t>(20 + random_below(6));
        const int years = 1 + random_below(3);
        const int extra_weeks = random_below(20);
        p.contract_weeks = static_cast<int16_t>(52 * years - 10 + extra_weeks);
        // A free player joins for nothing (not on loan).
        if (!add_to_club(i, club, 0)) {
            p.club = 0;
            break;
        }
        ++added;
    }
    return added;
}

void remove_manager(int m) {
    if (m < 0 || m >= manager_count) return;
    const int club = manager_slots[static_cast<std::size_t>(m)].club;
    if (club >= 0 && club < LEAGUE_CLUBS) {
        clubs[static_cast<std::size_t>(club)].managed = 0;
        fill_squad_after_leaving(club);
    }
    for (int k = m; k + 1 < manager_count; ++k) {
        manager_slots[static_cast<std::size_t>(k)] = manager_slots[static_cast<std::size_t>(k + 1)];
        managed_team_histories[static_cast<std::size_t>(k)] = managed_team_histories[static_cast<std::size_t>(k + 1)];
        cash_clipped[static_cast<std::size_t>(k)] = cash_clipped[static_cast<std::size_t>(k + 1)];
    }
    cash_clipped[static_cast<std::size_t>(manager_count - 1)] = 0;
    --manager_count;
    std::memset(static_cast<void*>(&manager_slots[static_cast<std::size_t>(manager_count)]), 0, sizeof(ManagerSlot));
    managed_team_histories[static_cast<std::size_t>(manager_count)] = TeamHistory{};
    // A manager before the current one leaving moves the current one down with his slot.
    if (m < current_manager) --current_manager;
    if (current_manager == manager_count) current_manager = std::max(0, manager_count - 1);
}

}  // namespace vlm2
