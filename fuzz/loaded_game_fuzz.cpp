// Fuzz target for a loaded game played on: a real game's save with the
// input laid over it as (3-byte offset, byte) pairs is loaded from memory as
// the saved-game target loads it; a game that passes the load's checks is
// resumed (its history files expanded from the slot's copies) and played
// for six days. A world the load accepted must play without reading or
// writing outside its tables.
#include <cstddef>
#include <cstdint>
#include <span>

#include "real_save.h"
#include "season/resume_game.h"
#include "season/turn_end.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (!vlm2::fuzz::load_real_save_with(std::span<const uint8_t>(data, size))) return 0;
    vlm2::resume_loaded_game();
    for (int t = 0; t < 6; ++t) vlm2::end_turn();
    return 0;
}
