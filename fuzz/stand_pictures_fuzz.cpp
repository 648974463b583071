// Fuzz target for the ground's picture files: the stand picture banks
// (stadium.bit, gistad.bit: an offset table and packed pictures) and the
// manager's offices (managers.bit), loaded by the ground view into the
// ground sheet's groups in the work buffer, then the ground drawn. The first
// byte picks which file the input stands for (the others are the edition's
// own when VLM2_FUZZ_GAME_DIR is set, else missing); the second sets the
// stands' flags and the manager's division; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "admin/ground_view.h"
#include "fuzz_support.h"
#include "platform/host/headless/headless_host.h"
#include "records/manager_slot.h"
#include "setup/file_access.h"
#include "setup/ground_tiles.h"
#include "shell/dos/screen.h"
#include "shell/dos/startup.h"

namespace {

using namespace vlm2;

struct Screens {
    std::vector<uint8_t> a = std::vector<uint8_t>(SCREEN_BYTES), b = std::vector<uint8_t>(SCREEN_BYTES),
                         picture = std::vector<uint8_t>(SCREEN_BYTES);
    Screens() {
        platform::start_headless("/nonexistent-fuzz-dir");
        set_screen_buffers(a.data(), b.data(), picture.data());
        allocate_work_buffers();
        set_draw_target(0);
    }
};

constexpr std::string_view FILES[] = {STAND_BIG_FILE, STAND_SMALL_FILE, MANAGER_OFFICES_FILE};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Screens screens;
    if (size < 2) return 0;
    const std::string_view fuzzed = FILES[data[0] % 3];
    const std::span<const uint8_t> file(data + 2, size - 2);
    ManagerSlot& ms = current_slot();
    for (int p = 0; p < STAND_POSITIONS; ++p) {
        ms.stand_flags[p] = static_cast<uint8_t>(data[1] >> (p % 4));
        ms.stand_capacity[p] = static_cast<int16_t>(p < 4 ? (data[1] & 3) * 4000 : (data[1] & 4) ? 3000 : 0);
    }
    // A division past the file's blocks as well as the four it holds.
    ms.division = static_cast<uint8_t>(data[1] >> 4);
    ScopedFileOpener opener([&](std::string_view name) -> std::FILE* {
        if (fuzz::file_key(name) == fuzz::file_key(fuzzed)) return fuzz::memory_file(file);
        const std::vector<uint8_t>* kept = fuzz::data_file(fuzz::file_key(name));
        return kept != nullptr ? fuzz::memory_file(*kept) : nullptr;
    });
    // The offset tables are read once a run: each input reads its own.
    reset_stand_picture_tables();
    load_stand_pictures();
    for (int p = -1; p <= STAND_POSITIONS; ++p) load_stand_picture(p);
    bind_ground_sheet();
    draw_ground_map();
    return 0;
}
