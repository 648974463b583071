// The sound of a video: the tracks the caller selects, each frame's audio
// moved into a per-track ring (decompressed when the track is compressed),
// played through the sound library's digital driver by double buffering,
// each track's play position estimated from the video clock, and the first
// track opened pacing the pictures. Also sound off and on, volume and pan,
// and the attachment to the sound library (its driver and its fast timer,
// which becomes the video clock).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/seam.h"
#include "platform/ail.h"

namespace vlm2 {

struct VideoHandle;

struct VideoAudioTrack {
    // The player's part.
    std::vector<uint8_t> ring;
    uint32_t ring_size = 0;
    uint32_t read_at = 0;   // where the output takes the next bytes
    uint32_t write_at = 0;  // where the next frame's audio goes
    uint32_t held = 0;
    uint32_t byte_rate = 0;
    uint64_t bytes_per_frame_128 = 0;
    uint64_t frame_position_128 = 0;  // the position the pictures shown so far stand for
    uint64_t skip_threshold_128 = 0;
    uint64_t bytes_written = 0;  // since the start or the last rewind
    uint32_t overflows = 0;
    int64_t prefill_target = 0;
    // The output's part.
    bool output_open = false;
    platform::Sample* sample = nullptr;
    uint32_t half_size = 0;
    uint32_t rate = 0;
    uint8_t no_audio = 0;  // the current frame had no audio for this track
    bool bits16 = false;
    bool stereo = false;
    uint64_t played_before_mark = 0;
    std::vector<uint8_t> halves;  // two halves of half_size bytes
    uint32_t minimum = 0;
    uint64_t queued_since_mark = 0;
    bool marked = false;
    uint32_t mark_ms = 0;
    int index = 0;  // the track's number in its video
};

// The output the tracks play through: filled by video_attach_audio (the
// sound library's driver), empty before it. Tests install their own.
class VideoAudioOutput {
public:
    virtual ~VideoAudioOutput() = default;
    // False when no output can be opened for the track (no driver, no
    // sample handle, no memory).
    virtual bool open(VideoAudioTrack&, uint32_t /*handle_flags*/) { return false; }
    virtual void close(VideoAudioTrack&) {}
    // At a rewind, and to pause.
    virtual void reset(VideoAudioTrack&) {}
    // False when resuming failed; the library's output has nothing to do.
    virtual bool resume(VideoAudioTrack&) { return true; }
    // Bytes played so far.
    virtual uint64_t play_position(VideoAudioTrack& track) { return track.bytes_written; }
    // Moves ring bytes to every open output that has room.
    virtual void refill() {}
    virtual void set_volume_pan(VideoAudioTrack&, uint32_t /*volume*/, uint32_t /*pan*/) {}
};
extern Seam<VideoAudioOutput> video_audio_output_seam;

// Attaches the player to the sound library: the driver for the soundtracks
// (null: none; the first track then cannot play unless the player started
// the library itself) and its timer at the rate (at least 200 Hz) as the
// video clock. 0 when the clock was installed already.
int video_attach_audio(platform::DigitalDriver* driver, uint32_t timer_rate);
// The player's own start and release of the library.
int video_start_audio_library();
void video_release_audio_library();

// Pauses (0) or resumes (1) every track of the video. 1; 0 for a null
// handle or when a resume failed.
int video_sound_on_off(VideoHandle* handle, int on);
// Volume 0..0x10000 and pan 0..0x10000 (0x8000 centre) of the open tracks
// of the mask (0x2000 << t).
void video_set_volume_pan(VideoHandle* handle, uint32_t track_mask, uint32_t volume, uint32_t pan);
// Refills the outputs when a track is open anywhere.
void video_service_audio();
int video_has_audio(VideoHandle* handle, uint32_t track_mask);
// Copies (decompressing) the current frame's audio of the lowest selected
// track into the buffer; the bytes. A decompressed length of 0 or -1 comes
// back as it is.
int32_t video_get_audio(VideoHandle* handle, uint8_t* buffer, uint32_t size, uint32_t track_mask);

// Inside the player: opening a track at open, closing them at close,
// feeding a frame's chunks at each decode, the rewind at frame 0, and the
// timing track's position against the frame's and the skip threshold.
bool video_open_track(VideoHandle& handle, int track);
void video_close_tracks(VideoHandle& handle);
void video_feed_audio(VideoHandle& handle);
void video_rewind_audio(VideoHandle& handle);
bool video_audio_reached_frame(VideoHandle& handle);
bool video_audio_reached_skip(VideoHandle& handle);
// Tracks open in all videos.
int video_open_track_count();
// Copies n bytes out of a track's ring into dest.
void ring_copy_out(VideoAudioTrack& track, uint8_t* dest, uint32_t n);

// The sound library's output (installed by the attach).
bool track_open_output(VideoAudioTrack& track, uint32_t handle_flags);
void track_close_output(VideoAudioTrack& track);
void track_reset_output(VideoAudioTrack& track);
void track_init_sample(VideoAudioTrack& track);
uint64_t track_play_position(VideoAudioTrack& track);
void refill_track_buffers();
void track_set_volume_pan(VideoAudioTrack& track, uint32_t volume, uint32_t pan);
// The library's volume and pan of the player's values.
int32_t library_volume(uint32_t volume);
int32_t library_pan(uint32_t pan);

// The timer clock: the library's timer at the attach rate counted by
// timer_clock_tick, refined by the interval timer's count; never goes back.
void timer_clock_start();
uint32_t timer_clock_read();
void timer_clock_stop();
void timer_clock_tick(uint32_t user);
uint32_t timer_clock_rate();

// The attachment as a fresh program has it: none (the default output and
// the BIOS tick clock back, the library's timer released).
void reset_video_audio();

}  // namespace vlm2
