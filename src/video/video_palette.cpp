// The palette commands of a video frame.
#include "video/video_palette.h"

namespace vlm2 {

// Rebuilds a 256-entry palette in place, with the top two bits of each command byte choosing
// between keeping, copying and setting entries; every command is checked against the input's end
// or the palette's before it writes. For example, 0x45 followed by 10 fills six entries from old
// entries 10 to 15.
bool apply_palette_commands(VideoPalette& palette, std::span<const uint8_t> commands) {
    // Copy commands read this snapshot, since earlier commands may already have overwritten their
    // source.
    const VideoPalette old = palette;
    std::size_t entry = 0;
    std::size_t at = 0;
    while (entry < 256) {
        if (at >= commands.size()) return false;
        const uint8_t c = commands[at];
        if (c & 0x80) {
            const std::size_t n = (c & 0x7F) + 1u;
            if (entry + n > 256) return false;
            entry += n;
            at += 1;
        } else if (c & 0x40) {
            const std::size_t n = (c & 0x3F) + 1u;
            if (at + 1 >= commands.size()) return false;
            const std::size_t from = commands[at + 1];
            if (entry + n > 256 || from + n > 256) return false;
            for (std::size_t i = 0; i < n; ++i)
                for (int k = 0; k < 3; ++k) palette[(entry + i) * 3 + k] = old[(from + i) * 3 + k];
            entry += n;
            at += 2;
        } else {
            if (at + 2 >= commands.size()) return false;
            palette[entry * 3] = c;
            palette[entry * 3 + 1] = commands[at + 1];
            palette[entry * 3 + 2] = commands[at + 2];
            entry += 1;
            at += 3;
        }
    }
    return true;
}

}  // namespace vlm2
