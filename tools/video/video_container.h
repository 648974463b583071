// Our writer of the game's video files: the pictures of the encoder, each
// frame's palette changes as palette commands, and up to seven audio tracks
// (raw, or compressed as differences coded with byte trees), in the SMK2
// layout of video/video_file.h.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "video/video_file.h"
#include "video/video_palette.h"
#include "video_encoder.h"

namespace vlm2 {

struct VideoTrackSource {
    uint32_t rate = 0;  // Hz
    bool stereo = false;
    bool sixteen_bit = false;
    bool compressed = false;
    std::vector<uint8_t> samples;  // little-endian for 16-bit, channels interleaved, first channel first
};

struct VideoSource {
    uint32_t width = 0;  // the decoded picture
    uint32_t height = 0;
    int32_t frame_rate = 0;  // the header's value: ms per frame, or minus the period in 10 microseconds
    bool interlaced = false;
    bool doubled = false;
    bool ring_frame = false;                   // adds frame 0 again after the last, for looping
    std::vector<std::vector<uint8_t>> frames;  // width x height pixels each
    std::vector<VideoPalette> palettes;        // one per frame, 0..63 per component
    std::vector<VideoTrackSource> tracks;      // at most 7
    // Frame 0 carries the sound of this many frames more than its own, every
    // later frame its own share that much ahead, so that the sound output
    // can start before the pictures need it.
    uint32_t audio_lead_frames = 0;
    VideoEncodeOptions options;
};

// The palette chunk that turns `before` into `after`: the length byte, the
// commands, padded to a multiple of 4 bytes. Components above 63 cannot be
// coded (empty result).
std::vector<uint8_t> palette_chunk(const VideoPalette& before, const VideoPalette& after);

// The compressed bit stream of a chunk of samples (whole samples).
std::vector<uint8_t> compress_audio(std::span<const uint8_t> samples, bool stereo, bool sixteen_bit);

// The frame period in units of 10 microseconds of a header frame rate.
uint32_t frame_period_of(int32_t frame_rate);

// Writes the whole video file. False with a reason when the source cannot be
// coded.
bool write_smk2(const VideoSource& source, std::vector<uint8_t>& file, std::string& error);

}  // namespace vlm2
