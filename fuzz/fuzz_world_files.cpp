// Fuzzes the world loading with any bytes as the club data, the player data
// and the sector map (the input split in three by its first two bytes): every
// squad must stay within 28 entries of real players of its club.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "editions/edition.h"
#include "records/club_records.h"
#include "records/world.h"
#include "setup/file_access.h"
#include "setup/world_loading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::size_t rest = size - 2;
    const std::size_t a = rest * data[0] / 255, b = a + (rest - a) * data[1] / 255;
    const uint8_t* body = data + 2;
    struct Part {
        const uint8_t* bytes;
        std::size_t size;
    };
    const Part club{body, a}, player{body + a, b - a}, sector{body + b, rest - b};
    vlm2::ScopedFileOpener opener([&](std::string_view name) -> std::FILE* {
        const Part& p = name == vlm2::EDITION.club_file     ? club
                        : name == vlm2::EDITION.player_file ? player
                        : name == "sector.map"              ? sector
                                                            : Part{nullptr, 0};
        if (p.size == 0) return nullptr;
        return fmemopen(const_cast<uint8_t*>(p.bytes), p.size, "rb");
    });
    vlm2::reset_world();
    (void)vlm2::load_world();
    const auto table = vlm2::players();
    for (int c = 0; c < vlm2::ALL_CLUBS; ++c) {
        const vlm2::Club& club_record = vlm2::clubs[static_cast<std::size_t>(c)];
        if (club_record.squad_size > vlm2::SQUAD_MAX) __builtin_trap();
        for (int k = 0; k < club_record.squad_size; ++k) {
            const int p = club_record.squad[k];
            if (p < 0 || static_cast<std::size_t>(p) >= table.size() ||
                table[static_cast<std::size_t>(p)].club != c + 1)
                __builtin_trap();
        }
    }
    return 0;
}
