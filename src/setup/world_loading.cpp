// Loading the world's tables from the data files.
#include "setup/world_loading.h"

#include <span>

#include "editions/edition.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "setup/load_file.h"

namespace vlm2 {

// Fills the club, player and zone tables from their files and reports which were missing or did
// not fit. The price level, season start and current slot are set first, and the squads are
// rebuilt last because they depend on the loaded players.
std::array<uint8_t, GROUND_ROWS * GROUND_COLUMNS> ground_zone_map{};

WorldLoadReport load_world() {
    price_level = FRONT_END_PRICE_LEVEL;
    set_season_start(season_start, FIRST_SEASON_YEAR + calendar.season);
    current_slot().club = -1;

    // The table needs its size before the load, which reads into the span it provides.
    if (players().empty()) allocate_player_table();

    WorldLoadReport report;
    const std::size_t club_bytes = load_file_into(EDITION.club_file, std::span(clubs));
    // Read straight after each load, before the next one can change it.
    report.clubs_missing = last_file_missing != 0;
    report.clubs_short = !report.clubs_missing && club_bytes != sizeof(clubs);
    const std::size_t player_bytes = load_file_into(EDITION.player_file, players());
    report.players_missing = last_file_missing != 0;
    report.players_short = !report.players_missing && player_bytes != players().size_bytes();
    const std::size_t zone_bytes = load_file_into("sector.map", std::span(ground_zone_map));
    report.sector_map_missing = last_file_missing != 0;
    report.sector_map_short = !report.sector_map_missing && zone_bytes != sizeof(ground_zone_map);

    rebuild_squads();
    return report;
}

void set_starting_cash(int32_t cash) {
    // The second bound keeps the index inside the slot array.
    for (int m = 0; m < manager_count && m < MANAGER_SLOTS; ++m) manager_slots[static_cast<std::size_t>(m)].cash = cash;
}

}  // namespace vlm2
