// The compressed audio of a video track: per channel (and, for 16-bit
// samples, per byte) a byte tree of the differences between one sample and
// the next.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "video/video_trees.h"

namespace vlm2 {

// The audio decompression area: up to four byte trees (8,192 bytes).
struct AudioTreeArea {
    std::array<uint32_t, BYTE_TREE_CELLS> trees[4];
};

// Decompresses a compressed chunk's bit stream into a ring of ring.size()
// bytes, writing from position at (wrapping to the ring's start) until
// length bytes are written, whole samples or not. Returns the bytes
// written: length, or 0 when the stream carries no samples or one of its
// byte trees is refused. Reads past the stream's end give zero bits.
std::size_t decompress_audio(std::span<const uint8_t> stream, std::size_t length, AudioTreeArea& area,
                             std::span<uint8_t> ring, std::size_t at);

}  // namespace vlm2
