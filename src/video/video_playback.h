// Playing a video frame by frame: the video clock, the output buffer, the
// decoding of each frame, the changed rectangles handed to the caller, and
// the wait for the next frame by the frame period.
#pragma once

#include <cstdint>

#include "common/seam.h"
#include "video/video_handle.h"

namespace vlm2 {

// The video clock: milliseconds that never go back. The default counts the
// BIOS ticks (18.2 a second); tests install their own.
class VideoClock {
public:
    virtual ~VideoClock() = default;
    virtual uint32_t now_ms() = 0;
    virtual void start() {}
    virtual void stop() {}
};
extern Seam<VideoClock> video_clock_seam;

uint32_t video_clock();
// Run by every open and close.
void video_clock_start();
void video_clock_stop();
// True once a video was opened: the clock is in use and the player can no
// longer be attached to the sound library's timer. Forgotten by the reset
// of the attachment.
bool video_clock_installed();
void forget_video_clock();

// The BIOS tick clock: ms = ticks since the start x 2746 / 50; the tick
// count's reset at midnight is absorbed into the base.
void ticks_clock_start();
uint32_t ticks_clock_read();
void ticks_clock_stop();

// Where frames are decoded: the picture at x, y of a buffer of the given
// pitch and height, bottom-up when flip is set; a null buffer releases the
// target. Non-zero on success; 0 for a null handle or a picture that does
// not fit in the buffer (then nothing is decoded until a target is set).
int video_set_output_buffer(VideoHandle* handle, uint32_t x, uint32_t y, uint32_t pitch, uint32_t buffer_height,
                            uint8_t* buffer, bool flip);

// Frames decoded straight into a display seen through a 64 KB window: the
// picture at x (a multiple of 4), y of a screen of the given pitch, cut into
// strips at the bank boundaries (bank_select switches the window; null for
// a display without banks). The off-screen strips of block rows that cross a
// boundary start with the pixels of the in-memory target this replaces. 0
// for a null handle or a geometry the strip records cannot hold.
int video_set_output_screen(VideoHandle* handle, uint32_t x, uint32_t y, uint32_t pitch, VideoBankSelect* bank_select,
                            uint8_t* window);

// Decodes the current frame: its audio into the tracks, then its picture
// into the output target. The result is 1 when the picture was skipped
// because it fell half a second behind the timing track's sound.
int video_decode_frame(VideoHandle* handle);
// Whether the current frame's picture is to be skipped.
bool video_should_skip(VideoHandle& handle);

// Hands out the changed rectangles of the last decoded frame, one per call,
// into the handle's rectangle: mode 0 merges runs while the box costs at
// most a quarter more than they do, 1 merges all, 2 hands out none. 0 when
// none is left; a frame with a new palette and no change gives one empty
// rectangle.
int video_next_dirty_rect(VideoHandle* handle, int mode);

// The next changed run of the change map: x, y, width (4 lines high). False
// when the map is done.
bool next_dirty_run(VideoOutputTarget& target, int32_t& x, int32_t& y, int32_t& width);

// What playing a video has cost so far, as 20 figures in this order. Frame
// numbers count from 1 (0: none).
struct VideoSummary {
    uint32_t ms_since_first_decode;
    uint32_t frame_period;  // units of 10 microseconds
    uint32_t open_ms;
    uint32_t frames_decoded;
    uint32_t frames_skipped;
    uint32_t rect_ms;  // from the first rectangle request of a frame to its advance
    uint32_t read_ms;  // foreground reads since the end of the open
    uint32_t decode_ms;
    uint32_t read_ahead_ms;
    uint32_t read_rate;  // bytes a second of all reads; 0 when they took no time
    uint32_t slowest_ms;
    uint32_t second_slowest_ms;
    uint32_t slowest_frame;
    uint32_t second_slowest_frame;
    uint32_t average_frame_size;
    uint32_t busiest_second_bytes;
    uint32_t busiest_second_frame;
    uint32_t most_allocated;
    uint32_t ring_size;
    uint32_t largest_ring_fill;
};
static_assert(sizeof(VideoSummary) == 20 * sizeof(uint32_t));

// Fills the summary; nothing for a null handle or record.
void video_get_summary(const VideoHandle* handle, VideoSummary* summary);
// Closes the current frame's statistics at the advance: its time from the
// decode to now against the two slowest, and the time split between
// decoding and handing out rectangles. Nothing when no decode is open.
void video_close_frame_timing(VideoHandle& handle);

// 1 while the next frame is not yet due, 0 when it is: by the timing
// track's play position when the video has one, else by the frame period.
// Reads ahead and refills the sound while the caller waits.
int video_wait(VideoHandle* handle);

}  // namespace vlm2
