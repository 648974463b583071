// A video frame's palette chunk: commands that build the frame's 256
// colours (red, green, blue, 0..63 each) from the previous frame's.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace vlm2 {

using VideoPalette = std::array<uint8_t, 256 * 3>;

// Applies the commands (the bytes after the chunk's length byte) to the
// palette, which holds the previous frame's colours:
//   1xxxxxxx          the next x + 1 entries keep their colours
//   01xxxxxx n        the next x + 1 entries are the old entries from n on
//   00rrrrrr g b      one new entry
// until 256 entries are produced. Returns false when the commands run out
// first, or a command would reach past entry 255 of the palette or of the
// old one: the entries it and the later commands would produce keep their
// old colours.
bool apply_palette_commands(VideoPalette& palette, std::span<const uint8_t> commands);

}  // namespace vlm2
