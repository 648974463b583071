// A scratch directory mapped as the game's drive C: for the test's length,
// for the code that opens its files through the DOS layer (saved games, the
// history files, the videos).
#pragma once

#include <string_view>

#include "platform/dos.h"
#include "support/scratch_dir.h"

namespace vlm2::test {

// The scratch directory as drive C: (the drive the game's files are read
// from and saved to); the mapping is removed before the directory is.
class ScratchDrive : public ScratchDir {
public:
    static constexpr int DRIVE_C = 3;
    explicit ScratchDrive(std::string_view tag = "drive") : ScratchDir(tag) {
        platform::dos_map_drive(DRIVE_C, path());
    }
    ~ScratchDrive() { platform::dos_map_drive(DRIVE_C, {}); }
    ScratchDrive(const ScratchDrive&) = delete;
    ScratchDrive& operator=(const ScratchDrive&) = delete;
};

}  // namespace vlm2::test
