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
#include "setup/tactics_files.h"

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

}  // namespace vlm2::tools
