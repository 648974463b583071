// The resume of a loaded saved game.
#include "season/resume_game.h"

#include "admin/ground_prices.h"
#include "setup/history_files.h"
#include "setup/slot_copies.h"

namespace vlm2 {

int resume_loaded_game() {
    // What a new game installs, a loaded one needs as much: transfers add
    // their player-history rows.
    install_transfer_history_recorder();
    bind_ground_sprites();
    const int copied = copy_slot_files(SLOT_COPY_LOAD);
    cache_squad_histories();
    round_price_tables();
    return copied == SLOT_COPY_OK ? 1 : 0;
}

}  // namespace vlm2
