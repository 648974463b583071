// The layout of the game's video files (SMK2): a 104-byte header, the frame
// sizes and types, the tree data, then the frames back to back. A frame
// holds its palette chunk, one audio chunk per track it carries sound for,
// and its video part, in that order.
#pragma once

#include <cstdint>

#include "common/packed.h"

namespace vlm2 {

inline constexpr uint32_t SMK2_RING_FRAME = 0x1;  // one more frame after the last, for looping
inline constexpr uint32_t SMK2_INTERLACED = 0x2;
inline constexpr uint32_t SMK2_DOUBLED = 0x4;

inline constexpr int VIDEO_TRACKS = 7;
// A track's format word: the sample rate in bits 0-23 and these flags.
inline constexpr uint32_t TRACK_RATE_MASK = 0x00FFFFFF;
inline constexpr uint32_t TRACK_STEREO = 1u << 28;
inline constexpr uint32_t TRACK_16BIT = 1u << 29;
inline constexpr uint32_t TRACK_PRESENT = 1u << 30;
inline constexpr uint32_t TRACK_COMPRESSED = 1u << 31;

// A frame's type byte: bit 0 a palette chunk, bit t + 1 an audio chunk for
// track t.
inline constexpr uint8_t FRAME_HAS_PALETTE = 0x1;
inline constexpr uint8_t frame_track_bit(int track) { return static_cast<uint8_t>(2u << track); }

#pragma pack(push, 1)
struct Smk2Header {
    char signature[4];  // "SMK2"
    uint32_t width;
    uint32_t height;  // decoded lines, before interlacing or doubling
    uint32_t frame_count;
    int32_t frame_rate;  // > 0 ms per frame; < 0 minus the period in 10 microseconds; 0 none
    uint32_t flags;
    uint32_t largest_chunk[VIDEO_TRACKS];  // per track, the most sample bytes one frame carries
    uint32_t tree_data_size;
    uint32_t tree_sizes[4];
    uint32_t track_formats[VIDEO_TRACKS];
    uint32_t unused;
};
#pragma pack(pop)
static_assert(sizeof(Smk2Header) == 104);

}  // namespace vlm2
