// The block decoder of the video pictures: a frame is a raster of 4 x 4
// blocks coded as runs of one block kind each (two-colour, full, skip,
// solid), decoded with the video's word trees into an output target.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "video/video_output.h"
#include "video/video_trees.h"

namespace vlm2 {

// The type value (a tree 4 value): bits 0-1 the block kind, bits 2-7 the run
// code, bits 8-15 the colour of a solid run.
inline constexpr uint8_t BLOCK_TWO_COLOUR = 0;
inline constexpr uint8_t BLOCK_FULL = 1;
inline constexpr uint8_t BLOCK_SKIP = 2;
inline constexpr uint8_t BLOCK_SOLID = 3;

inline constexpr std::array<uint16_t, 64> BLOCK_RUN_LENGTHS = [] {
    std::array<uint16_t, 64> lengths{};
    for (int code = 0; code < 59; ++code) lengths[code] = static_cast<uint16_t>(code + 1);
    lengths[59] = 128;
    lengths[60] = 256;
    lengths[61] = 512;
    lengths[62] = 1024;
    lengths[63] = 2048;
    return lengths;
}();

inline constexpr uint16_t type_value(uint8_t kind, uint8_t run_code, uint8_t colour = 0) {
    return static_cast<uint16_t>(kind | run_code << 2 | colour << 8);
}

// Two rows of four pixels for a pattern byte: pixel x of the first row is c1
// (the pair's high byte) when bit x is set, else c0 (its low byte); the
// second row follows bits 4 to 7. The leftmost pixel is the lowest byte.
std::array<uint32_t, 2> expand_pattern_byte(uint8_t pattern, uint16_t colour_pair);

// Decodes one frame's video data into the target with the video's trees.
// Stops at the frame's last block; a frame that reaches a tree its video
// left out draws nothing more.
void video_decode_blocks(std::span<const uint8_t> frame, VideoWorkArea& area, VideoOutputTarget& target);

}  // namespace vlm2
