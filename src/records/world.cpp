// The world tables: clubs, manager slots, advertisers and the player table.
// Their reset, with every other table's, is in world_tables.cpp.
#include "records/world.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "records/club_records.h"
#include "records/manager_slot.h"

namespace vlm2 {

std::array<Club, ALL_CLUBS> clubs{};
std::array<ManagerSlot, MANAGER_SLOTS> manager_slots{};
int manager_count = 0;
int current_manager = 0;
int32_t price_level = FRONT_END_PRICE_LEVEL;
std::array<Advertiser, ADVERTISERS> advertisers{};

Player* player_table_records = nullptr;

namespace {
std::unique_ptr<Player[]> player_table;
}

void allocate_player_table() {
    if (!player_table) player_table = std::make_unique<Player[]>(PLAYERS);
    player_table_records = player_table.get();
}

void release_player_table() {
    player_table.reset();
    player_table_records = nullptr;
}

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

}  // namespace vlm2
