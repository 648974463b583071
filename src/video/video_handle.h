// The video player's container layer: opening an SMK2 file, its frame tables
// and trees, reading frames through a read-ahead ring (or holding the whole
// video), splitting each frame into its palette, audio and video parts, and
// the raw file calls it reads through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "video/video_audio.h"
#include "video/video_file.h"
#include "video/video_output.h"
#include "video/video_palette.h"
#include "video/video_trees.h"

namespace vlm2 {

// Open flags.
inline constexpr uint32_t VIDEO_OPEN_STEREO_OUTPUT = 0x20;
inline constexpr uint32_t VIDEO_OPEN_RATE_OVERRIDE = 0x80;
inline constexpr uint32_t VIDEO_OPEN_FILL_READ_AHEAD = 0x100;
inline constexpr uint32_t VIDEO_OPEN_PRELOAD = 0x200;
inline constexpr uint32_t VIDEO_OPEN_NO_SKIP = 0x400;
inline constexpr uint32_t VIDEO_OPEN_SIMULATE_RATE = 0x800;
// The video is read from a DOS handle the caller opened and positioned at
// the video's start; closing the video leaves the handle open.
inline constexpr uint32_t VIDEO_OPEN_FILE_HANDLE = 0x1000;
inline constexpr uint32_t VIDEO_OPEN_TRACK_0 = 0x2000;  // << t for track t
inline constexpr uint32_t VIDEO_OPEN_TRACKS = 0x7F * VIDEO_OPEN_TRACK_0;
inline constexpr uint32_t VIDEO_OPEN_INTERLACED = 0x100000;
inline constexpr uint32_t VIDEO_OPEN_DOUBLED = 0x200000;
// With VIDEO_OPEN_FILE_HANDLE: the handle record is the caller's own block,
// built in place and never freed by the player.
inline constexpr uint32_t VIDEO_OPEN_CALLER_BLOCK = 0x2000000;
// What the game opens every video with.
inline constexpr uint32_t VIDEO_OPEN_GAME = 0xFE040;

inline constexpr uint32_t VIDEO_READ_PIECE = 4096;

struct VideoHandle {
    Smk2Header header;  // as read; rate, height and the show bits adjusted at open
    uint32_t new_palette = 0;
    VideoPalette palette{};
    uint32_t frame = 0;  // the current frame, from 0
    int32_t rect_x = 0, rect_y = 0, rect_width = 0, rect_height = 0;
    uint32_t flags = 0;
    int32_t output_x = 0, output_y = 0;
    int32_t file = -1;   // the DOS handle; -1 once the whole video is in memory
    uint64_t start = 0;  // where the video begins in its file (a caller's handle may stand past 0)
    uint32_t frame_buffer_size = 0;
    std::unique_ptr<VideoWorkArea> work_area;
    std::unique_ptr<VideoOutputTarget> target;
    uint64_t frame0_offset = 0;
    std::vector<uint8_t> frame_buffer;  // the current frame (or all frames) and 8 spare bytes
    std::size_t current = 0;            // where the current frame's bytes begin in the frame buffer
    int32_t reported_palette_frame = -1;
    std::vector<uint8_t> frame_types;
    std::vector<uint32_t> frame_sizes;
    // The current frame's parts.
    std::span<const uint8_t> audio[VIDEO_TRACKS];
    std::span<const uint8_t> video_part;
    // 1 when a frame's chunks ran past its end or the file ended early: the
    // video cannot go on.
    uint8_t damaged = 0;

    // Changed rectangles and timing (playback).
    uint32_t rect_state = 0;  // 0 nothing pending, 1 a frame was decoded, 2 a run is pending
    int32_t run_x = 0, run_y = 0, run_width = 0;
    uint32_t frame_released = 0;
    uint32_t next_due = 0xFFFFFFFFu;
    uint32_t frame_period = 0;  // units of 10 microseconds

    // Sound: the open tracks, the first of which (the timing track) paces
    // the pictures; whether the frame waits for its audio; sound off.
    std::unique_ptr<VideoAudioTrack> tracks[VIDEO_TRACKS];
    int32_t timing_track = -1;
    uint8_t wait_for_audio = 0;
    uint8_t sound_paused = 0;

    // The read-ahead ring: ring_size bytes and 4096 spare.
    std::vector<uint8_t> ring;
    std::size_t ring_size = 0;
    std::size_t logical_end = 0;
    std::size_t read_at = 0;
    std::size_t write_at = 0;
    std::size_t held = 0;
    uint64_t ring_file_offset = 0;  // the file offset of the read pointer
    uint32_t largest_ring_fill = 0;

    // Statistics.
    uint64_t frame_total = 0;
    uint32_t largest_frame = 0;
    uint32_t average_frame = 0;
    uint64_t peak_second = 0;
    uint32_t peak_frame = 0;
    uint32_t simulated_rate = 0;  // bytes a second every file read is held to; 0 none
    uint64_t allocated = 0;
    uint64_t most_allocated = 0;
    uint64_t bytes_read = 0;
    uint64_t bytes_read_ahead = 0;
    // Times in ms of the video clock: foreground reads and read-ahead, the
    // open and the foreground read time when it ended.
    uint32_t read_ms = 0;
    uint32_t read_ahead_ms = 0;
    uint32_t open_ms = 0;
    uint32_t open_read_ms = 0;
    // The frame being timed: when its decode started, whether and when the
    // caller first asked for its rectangles; the first decode of all.
    uint8_t frame_timing = 0;
    uint8_t rect_requested = 0;
    uint8_t decoded_once = 0;
    uint32_t decode_start_ms = 0;
    uint32_t rect_request_ms = 0;
    uint32_t first_decode_ms = 0;
    uint32_t frames_decoded = 0;
    uint32_t frames_skipped = 0;
    uint32_t rect_ms = 0;
    uint32_t decode_ms = 0;
    // The two slowest frames (decode to advance) and their indices; -1 none.
    uint32_t slowest_ms = 0;
    uint32_t second_slowest_ms = 0;
    int32_t slowest_frame = -1;
    int32_t second_slowest_frame = -1;
};

// The player's limits on what a video's header may ask for. Every size the
// player allocates by is bounded by them or by the file's own length, so a
// damaged header cannot make it reserve more than a few megabytes.
inline constexpr uint32_t VIDEO_PICTURE_LIMIT = 4096;            // width and decoded lines
inline constexpr uint32_t VIDEO_FRAME_PERIOD_LIMIT = 1'000'000;  // 10 s a frame, in 10 microseconds
inline constexpr uint32_t VIDEO_AUDIO_RATE_LIMIT = 48'000;       // samples a second of a track

// Opens a video by DOS path with the open flags and a read-ahead size in
// bytes (-1: chosen from the video). Null, with nothing left open, when the
// file cannot be opened or is no video this player can play: a wrong
// signature, a header, table or tree data shorter than it says, frame tables
// whose frames do not fit in the file, a picture, frame period or track rate
// past the limits above, a track's largest chunk or a tree's size more than
// the file could hold, trees the decoder refuses, or a first frame whose
// chunks run past its end. `video_open_refusal` then says why.
std::unique_ptr<VideoHandle> video_open(std::string_view path, uint32_t flags, int32_t read_ahead);
// Opens the video that starts at the current position of an open DOS
// handle (the open flags gain VIDEO_OPEN_FILE_HANDLE). The handle stays the
// caller's: neither a refusal nor `video_close` closes it, and a video read
// whole into memory leaves it where the reading ended.
std::unique_ptr<VideoHandle> video_open_file_handle(int32_t file, uint32_t flags, int32_t read_ahead);
// As `video_open_file_handle`, building the video in the caller's own
// record, whose `file` holds the open DOS handle (the flags gain
// VIDEO_OPEN_FILE_HANDLE and VIDEO_OPEN_CALLER_BLOCK). The record on
// success, null on a refusal, which leaves the record holding only its
// handle again. Close it with `video_close_caller_block`.
VideoHandle* video_open_caller_block(VideoHandle& block, uint32_t flags, int32_t read_ahead);
// Why the last `video_open` gave null ("missing", "damaged (...)"); "" after
// one that opened.
std::string_view video_open_refusal();
void video_close(std::unique_ptr<VideoHandle> handle);
// Closes a video built in the caller's record: its tracks and buffers are
// released and the record cleared, the caller's DOS handle left open.
void video_close_caller_block(VideoHandle& block);
// Makes frame n (from 1; 0 counts as 1; past the last, the last) current.
void video_goto_frame(VideoHandle* handle, uint32_t n);
// Reads the current frame's bytes again; 0 when the video is in memory.
uint32_t video_reload_frame(VideoHandle* handle);
int32_t video_set_frame_rate_override(int32_t value);
// A data rate (bytes a second) that later opens with
// VIDEO_OPEN_SIMULATE_RATE hold every file read to, as a slow disc would.
int32_t video_set_simulated_rate(int32_t bytes_per_second);
// The player's settings shared by all videos (the two values above, as
// stored), and their reset to a fresh program's: none.
int32_t video_frame_rate_override();
int32_t video_simulated_rate();
void reset_video_player_settings();

// Moves on to the next frame: its bytes are read and it is set up (after the
// last, the ring frame or frame 0).
void video_next_frame(VideoHandle* handle);

// Frame set-up after the frame index changed.
void video_prepare_frame(VideoHandle& handle);
// Positions the data on the current frame from scratch.
void video_seek_frame(VideoHandle& handle);
// The video's next bytes through the ring; the bytes delivered.
std::size_t video_read(VideoHandle& handle, uint8_t* dest, std::size_t n);
// One 4096-byte piece into the ring when there is room; the bytes read.
std::size_t video_read_ahead(VideoHandle& handle);
// The lowest track bit of the mask (0x2000 << t): cleared, t returned; 255
// when none is left.
uint8_t pop_track_bit(uint32_t& mask);
// The frame period in units of 10 microseconds of a header frame rate.
uint32_t video_frame_period(int32_t frame_rate);

// The player's allocator: 16-byte aligned blocks, the distance to the heap
// block's start in the byte before each; null for a size of 0 or -1.
void* kit_alloc(std::size_t size);
void kit_free(void* block);
// A block of the player's allocator counted in the video's allocation
// statistics (now and at most); null for a null handle.
void* video_alloc_counted(VideoHandle* handle, std::size_t size);

// The raw file calls, over the DOS services.
int32_t sys_open(std::string_view name, int mode);
int32_t sys_create(std::string_view name);
void sys_delete(std::string_view name);
// Reads in pieces of 61,440 bytes when asked for more than 65,535; stops at
// an error or a short piece. The bytes delivered.
uint32_t sys_read(int32_t handle, void* buffer, uint32_t count);
uint32_t sys_write(int32_t handle, const void* buffer, uint32_t count);
int32_t sys_seek_set(int32_t handle, int32_t offset);
int32_t sys_seek_cur(int32_t handle, int32_t offset);
int32_t sys_seek_end(int32_t handle, int32_t offset);
void sys_close(int32_t handle);
// 1 when the handle's file lies on a network drive, else 0.
int32_t sys_is_remote(int32_t handle);
// The file's last-written time and date as DOS packs them: the time in the
// upper 16 bits, the date in the lower; 0 for a handle that is not open.
uint32_t sys_get_file_time(int32_t handle);
// Sets the file's last-written time and date (packed as above).
void sys_set_file_time(int32_t handle, uint32_t time_and_date);

}  // namespace vlm2
