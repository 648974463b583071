// world-tables-<edition>: a freshly started program's registered world
// tables, after the reset every program starts with, written to the file
// named on the command line (name length, name, byte count, bytes, for each).
#include <cstdint>
#include <cstdio>

#include "records/world.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    vlm2::reset_world();
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) return 1;
    for (const vlm2::WorldTable& t : vlm2::world_tables()) {
        vlm2::StateBytes bytes;
        t.add_bytes(bytes);
        const uint32_t name_size = static_cast<uint32_t>(t.name.size());
        const uint64_t size = bytes.size();
        std::fwrite(&name_size, sizeof name_size, 1, f);
        if (!t.name.empty()) std::fwrite(t.name.data(), 1, t.name.size(), f);
        std::fwrite(&size, sizeof size, 1, f);
        // A state with no bytes has no buffer to write (fwrite of a null
        // pointer is undefined even for zero bytes).
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    }
    return std::fclose(f) == 0 ? 0 : 1;
}
