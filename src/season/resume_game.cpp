// The resume of a loaded saved game.
#include "season/resume_game.h"

#include "records/calendar.h"
#include "season/day_advance.h"
#include "season/ground_prices.h"
#include "setup/history_files.h"
#include "setup/slot_copies.h"

namespace vlm2 {

int resume_loaded_game() {
    bind_ground_sprites();
    // The daily set-up has looked up one league round for every league day
    // from the season's first day to today; a game saved by a build that
    // never reset the count at a new season had it run past the last round.
    set_up_league_days = calendar.league_days_played + (day_type_of(calendar.day) == DayType::League ? 1 : 0);
    // Without its histories the game must not run on: its next save would
    // replace the slot's copies with what is left.
    if (copy_slot_files(SLOT_COPY_LOAD) != SLOT_COPY_OK) return 0;
    cache_squad_histories();
    round_price_tables();
    return 1;
}

}  // namespace vlm2
