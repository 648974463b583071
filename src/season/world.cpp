// The world tables and their reset.
#include "season/world.h"

#include <cstring>
#include <memory>

#include "club/squad_membership.h"
#include "club/transfer_market.h"
#include "season/calendar.h"
#include "season/club_records.h"
#include "season/league_tables.h"
#include "season/ledger.h"
#include "season/manager_slot.h"
#include "season/match_stats.h"
#include "season/new_game.h"
#include "season/turn_end.h"
#include "season/weekly_update.h"
#include "setup/saved_game.h"

namespace vlm2 {

std::array<Club, ALL_CLUBS> clubs{};
std::array<ManagerSlot, MANAGER_SLOTS> manager_slots{};
int manager_count = 0;
int current_manager = 0;
std::array<Advertiser, ADVERTISERS> advertisers{};

namespace {
std::unique_ptr<Player[]> player_table;
}

std::span<Player> players() {
    if (!player_table) return {};
    return std::span<Player>(player_table.get(), PLAYERS);
}

void allocate_player_table() {
    if (!player_table) player_table = std::make_unique<Player[]>(PLAYERS);
}

void release_player_table() { player_table.reset(); }

void rebuild_squads() {
    for (Club& club : clubs) club.squad_size = 0;
    const std::span<Player> table = players();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const int club = table[i].club;
        if (club <= 0 || club > ALL_CLUBS) continue;  // empty, abroad, or a club number that does not exist
        Club& owner = clubs[club - 1];
        // A data file may give one club more players than a squad holds; the
        // extra ones stay out of the list rather than overrun it.
        if (owner.squad_size >= SQUAD_MAX) continue;
        owner.squad[owner.squad_size++] = static_cast<int16_t>(i);
    }
}

void reset_world() {
    std::memset(clubs.data(), 0, sizeof(clubs));
    std::memset(manager_slots.data(), 0, sizeof(manager_slots));
    std::memset(advertisers.data(), 0, sizeof(advertisers));
    manager_count = 0;
    current_manager = 0;
    reset_cash_clipped();
    reset_calendar();
    reset_competitions();
    reset_match_stats();
    reset_club_model();
    reset_transfer_market();
    reset_season_tables();
    reset_weekly_update();
    reset_turn_state();
    reset_saved_games();
    allocate_player_table();
    std::memset(static_cast<void*>(players().data()), 0, players().size_bytes());
}

}  // namespace vlm2
