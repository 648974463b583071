// What a headless tool run (vlm2-sim, vlm2-match) sets up around the game
// and takes down again at its end: the formations read from the data
// directory, and a scratch game directory mapped as drive C: so that
// whatever the game writes (history files, saved games) never lands in the
// data directory.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/dos.h"
#include "records/random.h"
#include "records/world.h"
#include "setup/game_file_checks.h"
#include "setup/tactics_files.h"
#include "setup/world_loading.h"

namespace vlm2::tools {

// The formations of the data directory for the run; the default services
// back at its end.
class FolderTactics {
public:
    explicit FolderTactics(const std::filesystem::path& data_dir) : folder_(data_dir) {}

private:
    ScopedTacticsFolder folder_;
};

// A fresh directory made from `pattern` (mkdtemp's, ending in XXXXXX) and
// mapped as drive C: for the run; unmapped and removed at its end. When no
// directory can be made, drive C: is left as it was.
class ScratchGameDrive {
public:
    explicit ScratchGameDrive(std::string pattern) {
        if (mkdtemp(pattern.data()) == nullptr) return;
        dir_ = pattern;
        platform::dos_map_drive(DRIVE_C, dir_);
    }
    ~ScratchGameDrive() {
        if (dir_.empty()) return;
        platform::dos_map_drive(DRIVE_C, {});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchGameDrive(const ScratchGameDrive&) = delete;
    ScratchGameDrive& operator=(const ScratchGameDrive&) = delete;

private:
    static constexpr int DRIVE_C = 3;
    std::filesystem::path dir_;
};

// The clock the runs seed from: one that never moves, so that a seed plays
// the same way every time.
inline TimeOfDay no_clock() { return TimeOfDay{0, 0, 1, 0}; }

// The world of a run from the data files the run's file opener reads (those
// of `game_dir`, which the message names): the files checked as the game
// checks them at start, so that a damaged one is named before anything is
// played, then the world reset, seeded and loaded. Empty when it is ready,
// else what the run reports instead.
inline std::string load_checked_world(const std::filesystem::path& game_dir, int32_t seed) {
    if (const std::string bad = check_game_files(); !bad.empty()) return "Cannot load game file " + bad;
    reset_world();
    seed_random(seed, no_clock);
    const WorldLoadReport report = load_world();
    if (report.clubs_missing || report.players_missing || report.clubs_short || report.players_short)
        return "cannot load the club and player data from " + game_dir.string();
    return {};
}

}  // namespace vlm2::tools
