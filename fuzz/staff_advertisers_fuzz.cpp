// Fuzz target for the staff pool (coach.dat) and the advertisers
// (advert.dat): the input stands for one of them (bit 0 of the first byte),
// the rest of the edition's data (VLM2_FUZZ_GAME_DIR) is its own. The
// start-up checks run first, as in the game; a file they pass is used as a
// new game uses it: the world loaded, a new game of two managers started and
// its first days played.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "fuzz_support.h"
#include "platform/dos.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "records/world.h"
#include "season/new_game.h"
#include "season/turn_end.h"
#include "setup/file_access.h"
#include "setup/game_file_checks.h"
#include "setup/world_loading.h"

namespace {

using namespace vlm2;

// Drive C: is a scratch directory for the season's history files.
bool scratch_drive() {
    static const bool made = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vlm2-staff-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return false;
        static std::filesystem::path dir = pattern.c_str();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
        platform::dos_map_drive(3, dir);
        return true;
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (fuzz::data_files().files.empty() || size == 0 || !scratch_drive()) return 0;
    const std::string replaced = data[0] & 1 ? "advert.dat" : "coach.dat";
    const std::span<const uint8_t> input(data + 1, size - 1);
    ScopedFileOpener opener([&](std::string_view name) -> std::FILE* {
        const std::string key = fuzz::file_key(name);
        if (key == replaced) return fuzz::memory_file(input);
        const std::vector<uint8_t>* file = fuzz::data_file(key);
        return file ? fuzz::memory_file(*file) : nullptr;
    });
    if (!check_game_files().empty()) return 0;
    reset_world();
    seed_random(5, [] { return TimeOfDay{0, 0, 1, 0}; });
    if (load_world().clubs_missing) return 0;
    manager_count = 2;
    manager_slots[0].club = 2;
    manager_slots[1].club = 9;
    set_starting_cash(1'000'000);
    start_new_game();
    for (int t = 0; t < 8; ++t) end_turn();
    return 0;
}
