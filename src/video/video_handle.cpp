// Opening and reading SMK2 videos: the header and tables, the ring or the
// whole video in memory, frame set-up with its palette, seeking.
//
// Everything read from the file is checked before it is used: the header
// and tables must be there in full, the frames must fit in the file (sizes
// summed in 64 bits), and a frame's palette and audio chunks must lie
// inside the frame; a frame that breaks this marks the video damaged and
// gives no parts.
#include "video/video_handle.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/packed.h"
#include "platform/dos.h"
#include "video/video_playback.h"

namespace vlm2 {

namespace {

int32_t rate_override = 0;
int32_t simulated_rate = 0;
std::string open_refusal;

void count_allocation(VideoHandle& h, std::size_t size) {
    h.allocated += size;
    h.most_allocated = std::max(h.most_allocated, h.allocated);
}

std::size_t round_up(std::size_t v, std::size_t to) { return (v + to - 1) / to * to; }

// With a simulated data rate, holds a read that began at `started` (ms of
// the video clock) and took `bytes` from the file until the rate allows
// them, as a slower disc would have delivered them.
void pace_read(const VideoHandle& h, uint32_t started, uint64_t bytes) {
    if (h.simulated_rate == 0 || bytes == 0) return;
    const uint64_t due = bytes * 1000 / h.simulated_rate;
    while (video_clock() - started < due) {
    }
}

// The caller's DOS handle is never closed by the player.
void close_own_file(VideoHandle& h) {
    if (h.file >= 0 && !(h.flags & VIDEO_OPEN_FILE_HANDLE)) sys_close(h.file);
}

// Reads from the file; a short read marks the video damaged.
std::size_t file_read(VideoHandle& h, uint8_t* dest, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        const uint32_t piece = static_cast<uint32_t>(std::min<std::size_t>(n - got, 1u << 30));
        const uint32_t r = sys_read(h.file, dest + got, piece);
        got += r;
        if (r < piece) break;
    }
    h.bytes_read += got;
    if (got < n) h.damaged = 1;
    return got;
}

}  // namespace

// --- The allocator and the raw file calls ------------------------------------

void* kit_alloc(std::size_t size) {
    if (size == 0 || size == static_cast<std::size_t>(-1) || size > SIZE_MAX - 16) return nullptr;
    auto* block = static_cast<uint8_t*>(std::malloc(size + 16));
    if (!block) return nullptr;
    const std::size_t distance = 16 - reinterpret_cast<uintptr_t>(block) % 16;  // 1..16
    uint8_t* user = block + distance;
    user[-1] = static_cast<uint8_t>(distance);
    return user;
}

void kit_free(void* block) {
    if (!block) return;
    auto* user = static_cast<uint8_t*>(block);
    std::free(user - user[-1]);
}

int32_t sys_open(std::string_view name, int mode) { return platform::dos_open(name, mode); }
int32_t sys_create(std::string_view name) { return platform::dos_create(name); }
void sys_delete(std::string_view name) { platform::dos_delete(name); }

uint32_t sys_read(int32_t handle, void* buffer, uint32_t count) {
    auto* dest = static_cast<uint8_t*>(buffer);
    uint32_t delivered = 0;
    while (delivered < count) {
        const uint32_t piece = count > 65535 ? std::min<uint32_t>(61440, count - delivered) : count - delivered;
        const int32_t r = platform::dos_read(handle, dest + delivered, piece);
        if (r <= 0) break;
        delivered += static_cast<uint32_t>(r);
        if (static_cast<uint32_t>(r) < piece) break;
    }
    return delivered;
}

uint32_t sys_write(int32_t handle, const void* buffer, uint32_t count) {
    const auto* src = static_cast<const uint8_t*>(buffer);
    uint32_t delivered = 0;
    while (delivered < count) {
        const uint32_t piece = count > 65535 ? std::min<uint32_t>(61440, count - delivered) : count - delivered;
        const int32_t r = platform::dos_write(handle, src + delivered, piece);
        if (r <= 0) break;
        delivered += static_cast<uint32_t>(r);
        if (static_cast<uint32_t>(r) < piece) break;
    }
    return delivered;
}

int32_t sys_seek_set(int32_t handle, int32_t offset) { return platform::dos_seek(handle, offset, 0); }
int32_t sys_seek_cur(int32_t handle, int32_t offset) { return platform::dos_seek(handle, offset, 1); }
int32_t sys_seek_end(int32_t handle, int32_t offset) { return platform::dos_seek(handle, offset, 2); }
void sys_close(int32_t handle) { platform::dos_close(handle); }

int32_t sys_is_remote(int32_t handle) { return platform::dos_handle_is_remote(handle) == 1 ? 1 : 0; }

uint32_t sys_get_file_time(int32_t handle) {
    uint16_t time = 0, date = 0;
    if (!platform::dos_get_file_time(handle, time, date)) return 0;
    return uint32_t{time} << 16 | date;
}

void sys_set_file_time(int32_t handle, uint32_t time_and_date) {
    platform::dos_set_file_time(handle, static_cast<uint16_t>(time_and_date >> 16),
                                static_cast<uint16_t>(time_and_date));
}

void* video_alloc_counted(VideoHandle* handle, std::size_t size) {
    if (!handle) return nullptr;
    count_allocation(*handle, size);
    return kit_alloc(size);
}

// --- Settings ---------------------------------------------------------------

int32_t video_set_frame_rate_override(int32_t value) {
    rate_override = value > 0 ? -(100000 / value) : value;
    return rate_override;
}

int32_t video_set_simulated_rate(int32_t bytes_per_second) {
    simulated_rate = bytes_per_second;
    return simulated_rate;
}

int32_t video_frame_rate_override() { return rate_override; }
int32_t video_simulated_rate() { return simulated_rate; }

void reset_video_player_settings() {
    rate_override = 0;
    simulated_rate = 0;
}

uint32_t video_frame_period(int32_t frame_rate) {
    if (frame_rate < 0) return static_cast<uint32_t>(-static_cast<int64_t>(frame_rate));
    return static_cast<uint32_t>(frame_rate) * 100;
}

uint8_t pop_track_bit(uint32_t& mask) {
    for (uint8_t t = 0; t < VIDEO_TRACKS; ++t) {
        if (mask & (VIDEO_OPEN_TRACK_0 << t)) {
            mask &= ~(VIDEO_OPEN_TRACK_0 << t);
            return t;
        }
    }
    return 255;
}

// --- Reading ----------------------------------------------------------------

namespace {

// With the empty ring's file position at `offset`, reads the bytes up to
// the next whole piece into the ring, so that later reads start on piece
// boundaries.
void fill_to_piece_boundary(VideoHandle& h, uint64_t offset) {
    if (offset % VIDEO_READ_PIECE == 0) return;
    const uint32_t start = video_clock();
    const std::size_t want = VIDEO_READ_PIECE - offset % VIDEO_READ_PIECE;
    const std::size_t got = sys_read(h.file, h.ring.data(), static_cast<uint32_t>(want));
    pace_read(h, start, got);
    h.read_ms += video_clock() - start;
    h.bytes_read += got;
    h.held = got;
    h.write_at = got;
}

std::size_t read_through_ring(VideoHandle& h, uint8_t* dest, std::size_t n) {
    if (h.ring.empty()) {
        const std::size_t got = file_read(h, dest, n);
        h.ring_file_offset += got;
        return got;
    }
    std::size_t delivered = 0;
    for (;;) {
        while (h.held > 0 && n > 0) {
            const std::size_t k = std::min({n, h.held, h.logical_end - h.read_at});
            std::memcpy(dest, h.ring.data() + h.read_at, k);
            dest += k;
            n -= k;
            delivered += k;
            h.ring_file_offset += k;
            h.read_at += k;
            h.held -= k;
            if (h.read_at >= h.logical_end) {
                h.read_at = 0;
                h.logical_end = h.ring_size;
            }
            if (h.held == 0) h.write_at = h.read_at;
        }
        if (n == 0) return delivered;
        // The ring is empty: whole pieces straight into the destination,
        // the sound refilled between them.
        video_service_audio();
        while (n > VIDEO_READ_PIECE) {
            const std::size_t want = std::min<std::size_t>(16384, n / VIDEO_READ_PIECE * VIDEO_READ_PIECE);
            const std::size_t got = file_read(h, dest, want);
            dest += got;
            n -= got;
            delivered += got;
            h.ring_file_offset += got;
            if (got < want) return delivered;
            video_service_audio();
        }
        // The last piece: a whole one into the ring (shorter at the file's end).
        const std::size_t want = round_up(n, VIDEO_READ_PIECE);
        const std::size_t got = sys_read(h.file, h.ring.data(), static_cast<uint32_t>(want));
        h.bytes_read += got;
        h.read_at = 0;
        h.write_at = got;
        h.held = got;
        h.logical_end = h.ring_size;
        if (got == 0) {
            h.damaged = 1;
            return delivered;
        }
    }
}

}  // namespace

std::size_t video_read(VideoHandle& h, uint8_t* dest, std::size_t n) {
    if (h.file < 0) return 0;
    const uint32_t start = video_clock();
    const uint64_t before = h.bytes_read;
    const std::size_t delivered = read_through_ring(h, dest, n);
    pace_read(h, start, h.bytes_read - before);
    h.read_ms += video_clock() - start;
    return delivered;
}

std::size_t video_read_ahead(VideoHandle& h) {
    if (h.file < 0 || h.ring.empty() || h.frame >= h.header.frame_count) return 0;
    if (h.ring_size - h.held < VIDEO_READ_PIECE) return 0;
    const uint32_t start = video_clock();
    const std::size_t got = sys_read(h.file, h.ring.data() + h.write_at, VIDEO_READ_PIECE);
    pace_read(h, start, got);
    h.read_ahead_ms += video_clock() - start;
    h.held += got;
    h.write_at += got;
    if (h.write_at > h.logical_end) {
        h.logical_end = h.write_at;
        h.write_at = 0;
    }
    h.largest_ring_fill = std::max<uint32_t>(h.largest_ring_fill, static_cast<uint32_t>(h.held));
    h.bytes_read_ahead += got;
    return got;
}

// --- Frames -----------------------------------------------------------------

namespace {

std::size_t frame_offset(const VideoHandle& h, uint32_t index) {
    std::size_t offset = 0;
    for (uint32_t f = 0; f < index && f < h.frame_sizes.size(); ++f) offset += h.frame_sizes[f];
    return offset;
}

// Reads the current frame's bytes into the frame buffer.
void read_current_frame(VideoHandle& h) {
    const uint32_t size = h.frame_sizes[h.frame];
    const std::size_t got = video_read(h, h.frame_buffer.data(), size);
    if (got < size) {
        std::fill(h.frame_buffer.begin() + static_cast<std::ptrdiff_t>(got), h.frame_buffer.end(), 0);
        h.damaged = 1;
    }
    h.current = 0;
}

// Splits the current frame into its parts; false when a chunk runs past
// the frame's end.
bool split_frame(VideoHandle& h) {
    for (auto& a : h.audio) a = {};
    h.video_part = {};
    const uint32_t size = h.frame_sizes[h.frame];
    const std::span<const uint8_t> frame(h.frame_buffer.data() + h.current, size);
    const uint8_t type = h.frame_types[h.frame];
    std::size_t at = 0;
    std::span<const uint8_t> palette_commands;
    if (type & FRAME_HAS_PALETTE) {
        if (size < 1) return false;
        const std::size_t length = 4u * frame[0];
        if (length == 0 || length > size) return false;
        palette_commands = frame.subspan(1, length - 1);
        at = length;
    }
    for (int t = 0; t < VIDEO_TRACKS; ++t) {
        if (!(type & frame_track_bit(t))) continue;
        if (at + 4 > size) return false;
        const uint32_t length = le32(frame.data() + at);
        if (length < 4 || length > size - at) return false;
        const bool compressed = h.header.track_formats[t] & TRACK_COMPRESSED;
        if (compressed && length < 8) return false;
        h.audio[t] = frame.subspan(at, length);
        at += length;
    }
    h.video_part = frame.subspan(at);
    if (type & FRAME_HAS_PALETTE) {
        apply_palette_commands(h.palette, palette_commands);
        h.new_palette = static_cast<int32_t>(h.frame) != h.reported_palette_frame ? 1 : 0;
    } else {
        h.new_palette = 0;
    }
    return true;
}

}  // namespace

void video_seek_frame(VideoHandle& h) {
    if (h.frame == 0) {
        h.palette.fill(0);
        video_rewind_audio(h);
    }
    const std::size_t offset = frame_offset(h, h.frame);
    if (h.file < 0) {
        h.current = offset;
        return;
    }
    const uint64_t target = h.frame0_offset + offset;
    if (!h.ring.empty() && target >= h.ring_file_offset && target <= h.ring_file_offset + h.held) {
        const std::size_t drop = static_cast<std::size_t>(target - h.ring_file_offset);
        h.held -= drop;
        h.read_at += drop;
        if (h.read_at >= h.logical_end) {
            h.read_at -= h.logical_end;
            h.logical_end = h.ring_size;
        }
        if (h.held == 0) h.write_at = h.read_at;
    } else {
        h.held = 0;
        h.read_at = h.write_at = 0;
        h.logical_end = h.ring_size;
        sys_seek_set(h.file, static_cast<int32_t>(target));
        if (!h.ring.empty()) fill_to_piece_boundary(h, target);
    }
    h.ring_file_offset = target;
    read_current_frame(h);
}

void video_prepare_frame(VideoHandle& h) {
    h.frame_released = 0;
    const uint32_t count = h.header.frame_count;
    if (h.frame >= count) {
        if ((h.header.flags & SMK2_RING_FRAME) && h.frame == count) {
            if (h.file >= 0) read_current_frame(h);
        } else {
            h.frame = (h.header.flags & SMK2_RING_FRAME) ? 1 : 0;
            if (h.frame >= count) h.frame = 0;
            video_seek_frame(h);
        }
    }
    if (!split_frame(h)) h.damaged = 1;
}

void video_next_frame(VideoHandle* handle) {
    if (!handle) return;
    VideoHandle& h = *handle;
    video_service_audio();
    video_close_frame_timing(h);
    h.current += h.frame_sizes[h.frame];
    ++h.frame;
    if (h.frame < h.header.frame_count && h.file >= 0) read_current_frame(h);
    video_prepare_frame(h);
    video_service_audio();
}

void video_goto_frame(VideoHandle* handle, uint32_t n) {
    if (!handle) return;
    VideoHandle& h = *handle;
    const uint32_t index = std::min(n == 0 ? 0 : n - 1, h.header.frame_count - 1);
    if (index == h.frame) return;
    h.frame = index;
    video_seek_frame(h);
    video_prepare_frame(h);
}

uint32_t video_reload_frame(VideoHandle* handle) {
    if (!handle || handle->file < 0) return 0;
    VideoHandle& h = *handle;
    const uint64_t target = h.frame0_offset + frame_offset(h, h.frame);
    sys_seek_set(h.file, static_cast<int32_t>(target));
    const std::size_t got = file_read(h, h.frame_buffer.data(), h.frame_sizes[h.frame]);
    // The ring's bytes no longer follow the file's position.
    h.held = 0;
    h.read_at = h.write_at = 0;
    h.logical_end = h.ring_size;
    h.ring_file_offset = target + got;
    h.current = 0;
    split_frame(h);
    return static_cast<uint32_t>(got);
}

// --- Opening and closing ----------------------------------------------------

std::string_view video_open_refusal() { return open_refusal; }

namespace {

// The header, tables, trees and a whole video are read straight from the
// file; their time counts as foreground reading.
std::size_t timed_read(VideoHandle& h, uint8_t* dest, std::size_t n) {
    const uint32_t start = video_clock();
    const std::size_t got = file_read(h, dest, n);
    pace_read(h, start, got);
    h.read_ms += video_clock() - start;
    return got;
}

// What the header asks the player to size by, against its limits and
// the file's length: a track's ring holds a second of its sound and two
// frames' worth, a chunk's samples come out of the file's bytes (eight
// at most from a compressed byte), and a tree's cells from its bits of
// tree data (two cells a bit, and the three spare cells of its cache).
// Returns why the header is refused, or nullptr.
const char* header_refusal(const VideoHandle& h, uint64_t file_size) {
    if (h.header.width > VIDEO_PICTURE_LIMIT || h.header.height > VIDEO_PICTURE_LIMIT) return "picture too large";
    if (h.frame_period > VIDEO_FRAME_PERIOD_LIMIT) return "frame period too long";
    for (int t = 0; t < VIDEO_TRACKS; ++t) {
        const uint32_t format = h.header.track_formats[t];
        if ((format & TRACK_PRESENT) && (format & TRACK_RATE_MASK) > VIDEO_AUDIO_RATE_LIMIT)
            return "sample rate too high";
        if (uint64_t{h.header.largest_chunk[t]} > 8 * file_size) return "audio chunk larger than the file";
    }
    for (uint32_t tree_size : h.header.tree_sizes)
        if (uint64_t{tree_size} > 64 * uint64_t{h.header.tree_data_size} + 16) return "tree larger than its data";
    return nullptr;
}

// The frame tables and the tree data of n table entries, which must all be
// in the file, and the trees set up from them. Returns why they are
// refused, or nullptr.
const char* read_tables(VideoHandle& h, uint64_t file_size, uint64_t n) {
    if (sizeof(Smk2Header) + 5 * n + h.header.tree_data_size > file_size) return "tables past the file's end";
    h.frame_sizes.resize(n);
    h.frame_types.resize(n);
    count_allocation(h, n * 5 + 4);
    if (timed_read(h, reinterpret_cast<uint8_t*>(h.frame_sizes.data()), 4 * n) != 4 * n) return "frame table cut short";
    if (timed_read(h, h.frame_types.data(), n) != n) return "frame table cut short";
    std::vector<uint8_t> tree_data(h.header.tree_data_size);
    if (timed_read(h, tree_data.data(), tree_data.size()) != tree_data.size()) return "tree data cut short";
    h.work_area = std::make_unique<VideoWorkArea>();
    count_allocation(h, uint64_t{video_work_area_size()} + h.header.tree_sizes[0] + h.header.tree_sizes[1] +
                            h.header.tree_sizes[2] + h.header.tree_sizes[3]);
    if (!video_setup_trees(tree_data, *h.work_area, h.header.tree_sizes[0], h.header.tree_sizes[1],
                           h.header.tree_sizes[2], h.header.tree_sizes[3]))
        return "trees";
    h.frame0_offset = h.start + sizeof(Smk2Header) + 5 * n + h.header.tree_data_size;
    return nullptr;
}

// The frames' total, largest and average size, which must fit in the file,
// and the busiest second (fps frames) after the first frame. Returns why
// the frames are refused, or nullptr.
const char* measure_frames(VideoHandle& h, uint64_t file_size, uint64_t n, uint32_t fps) {
    uint64_t total = 0;
    for (uint32_t size : h.frame_sizes) {
        total += size;
        h.largest_frame = std::max(h.largest_frame, size);
    }
    if (h.frame0_offset - h.start + total > file_size || total > (uint64_t{1} << 31))
        return "frames past the file's end";
    h.frame_total = total;
    h.average_frame = static_cast<uint32_t>(total / n);
    if (n - 1 < fps) {
        h.peak_second = total;
        h.peak_frame = 0;
    } else {
        // Windows of fps frames starting at frames 1 to n - fps - 1.
        uint64_t sum = 0;
        for (uint64_t f = 1; f < 1 + fps && f < n; ++f) sum += h.frame_sizes[f];
        for (uint64_t first = 1; first + fps < n; ++first) {
            if (first > 1) {
                sum += h.frame_sizes[first + fps - 1];
                sum -= h.frame_sizes[first - 1];
            }
            if (sum > h.peak_second) {
                h.peak_second = sum;
                h.peak_frame = static_cast<uint32_t>(first);
            }
        }
    }
    return nullptr;
}

// The frames read whole into memory (asked for, or when the read-ahead ring
// would hold most of them anyway), or a ring of read_ahead bytes (-1: sized
// by the busiest second) primed to the next read piece and the first frame.
// Returns why the frames are refused, or nullptr.
const char* load_frames(VideoHandle& h, uint32_t& flags, int32_t read_ahead) {
    const uint64_t total = h.frame_total;
    bool whole = flags & VIDEO_OPEN_PRELOAD;
    std::size_t ring_size = 0;
    if (!whole) {
        uint64_t size = read_ahead < 0 ? 0 : static_cast<uint64_t>(read_ahead);
        if (read_ahead == -1) {
            size = h.frame_period != 0 ? h.peak_second : 12288;
            size = std::min<uint64_t>(size, total / 4);
            size = std::max<uint64_t>(size, 12288);
        }
        size = std::max<uint64_t>(round_up(size, VIDEO_READ_PIECE), 8192);
        if (size >= total * 4 / 5) {
            whole = true;
            flags |= VIDEO_OPEN_PRELOAD;
        } else {
            ring_size = static_cast<std::size_t>(size);
        }
    }
    h.frame_buffer_size = static_cast<uint32_t>(whole ? total : h.largest_frame);
    h.frame_buffer.assign(h.frame_buffer_size + 8, 0);
    count_allocation(h, h.frame_buffer.size());
    h.ring_file_offset = h.frame0_offset;
    if (whole) {
        if (timed_read(h, h.frame_buffer.data(), total) != total) return "frames cut short";
        close_own_file(h);
        h.file = -1;
        h.current = 0;
    } else {
        h.ring_size = ring_size;
        h.ring.assign(ring_size + VIDEO_READ_PIECE, 0);
        count_allocation(h, h.ring.size());
        h.logical_end = ring_size;
        fill_to_piece_boundary(h, h.frame0_offset);
        read_current_frame(h);
    }
    return nullptr;
}

// The selected tracks that the file has and the output can play; the
// first one opened paces the pictures.
void open_tracks(VideoHandle& h, uint32_t flags) {
    h.timing_track = -1;
    h.flags = flags & ~(VIDEO_OPEN_TRACKS | VIDEO_OPEN_INTERLACED | VIDEO_OPEN_DOUBLED);
    uint32_t wanted = flags & VIDEO_OPEN_TRACKS;
    for (uint8_t t = pop_track_bit(wanted); t != 255; t = pop_track_bit(wanted))
        if (video_open_track(h, t)) h.flags |= VIDEO_OPEN_TRACK_0 << t;
    h.next_due = 0xFFFFFFFFu;
    if (flags & VIDEO_OPEN_FILL_READ_AHEAD) {
        while (video_read_ahead(h) != 0) {
        }
        // Reading ahead during the open is part of the open's reading.
        h.read_ms += h.read_ahead_ms;
        h.read_ahead_ms = 0;
    }
}

// Interlaced or doubled lines, as the header asks or the caller forces
// (both forced: neither); either shows the picture twice as tall.
void set_line_mode(VideoHandle& h, uint32_t flags) {
    uint32_t show = h.header.flags;
    const uint32_t forced = flags & (VIDEO_OPEN_INTERLACED | VIDEO_OPEN_DOUBLED);
    if (forced == VIDEO_OPEN_INTERLACED) show = (show & ~SMK2_DOUBLED) | SMK2_INTERLACED;
    if (forced == VIDEO_OPEN_DOUBLED) show = (show & ~SMK2_INTERLACED) | SMK2_DOUBLED;
    if (forced == (VIDEO_OPEN_INTERLACED | VIDEO_OPEN_DOUBLED)) show &= ~(SMK2_INTERLACED | SMK2_DOUBLED);
    h.header.flags = show;
    if (show & SMK2_INTERLACED)
        h.flags |= VIDEO_OPEN_INTERLACED;
    else if (show & SMK2_DOUBLED)
        h.flags |= VIDEO_OPEN_DOUBLED;
    if (show & (SMK2_INTERLACED | SMK2_DOUBLED)) h.header.height *= 2;
}

// Builds the video of the open `file` (which begins at the file's current
// position) in `h`; false, with nothing left open but a caller's handle,
// when it is refused. `opened_at` is the clock when the open began.
bool build_video(VideoHandle& h, int32_t file, uint32_t flags, int32_t read_ahead, uint32_t opened_at) {
    h.file = file;
    h.flags = flags & (VIDEO_OPEN_FILE_HANDLE | VIDEO_OPEN_CALLER_BLOCK);
    if (flags & VIDEO_OPEN_SIMULATE_RATE) h.simulated_rate = static_cast<uint32_t>(std::max(0, simulated_rate));
    count_allocation(h, sizeof(VideoHandle));
    auto refuse = [&](const char* why) {
        open_refusal = std::string("damaged (") + why + ")";
        close_own_file(h);
        video_clock_stop();
        return false;
    };
    const int32_t start = (flags & VIDEO_OPEN_FILE_HANDLE) ? sys_seek_cur(file, 0) : 0;
    if (start < 0) return refuse("no position");
    h.start = static_cast<uint64_t>(start);
    const int32_t file_end = sys_seek_end(file, 0);
    sys_seek_set(file, start);
    if (file_end - start < static_cast<int32_t>(sizeof(Smk2Header))) return refuse("shorter than a header");
    const uint64_t file_size = static_cast<uint64_t>(file_end - start);

    if (timed_read(h, reinterpret_cast<uint8_t*>(&h.header), sizeof h.header) != sizeof h.header)
        return refuse("header cut short");
    if (std::memcmp(h.header.signature, "SMK2", 4) != 0) return refuse("not a video");
    if (flags & VIDEO_OPEN_RATE_OVERRIDE) h.header.frame_rate = rate_override;
    h.frame_period = video_frame_period(h.header.frame_rate);
    if (const char* why = header_refusal(h, file_size)) return refuse(why);
    const uint32_t fps = std::max<uint32_t>(1, h.frame_period == 0 ? 100000 : 100000 / h.frame_period);

    const uint64_t count = h.header.frame_count;
    const uint64_t n = count + ((h.header.flags & SMK2_RING_FRAME) ? 1 : 0);
    if (count == 0) return refuse("no frames");
    if (const char* why = read_tables(h, file_size, n)) return refuse(why);
    if (const char* why = measure_frames(h, file_size, n, fps)) return refuse(why);
    if (const char* why = load_frames(h, flags, read_ahead)) return refuse(why);
    h.reported_palette_frame = -1;
    h.frame = 0;
    video_prepare_frame(h);
    if (h.damaged) return refuse("first frame");

    open_tracks(h, flags);
    set_line_mode(h, flags);
    h.open_ms = video_clock() - opened_at;
    h.open_read_ms = h.read_ms;
    return true;
}

// Releases what an open video holds: its tracks and, unless it is the
// caller's, its file.
void release_video(VideoHandle& h) {
    video_close_tracks(h);
    close_own_file(h);
    h.file = -1;
    video_clock_stop();
}

}  // namespace

std::unique_ptr<VideoHandle> video_open(std::string_view path, uint32_t flags, int32_t read_ahead) {
    if (path.empty()) {
        open_refusal = "missing";
        return nullptr;
    }
    video_clock_start();
    const uint32_t opened_at = video_clock();
    open_refusal = {};
    const int32_t file = sys_open(path, 0);
    if (file < 0) {
        open_refusal = "missing";
        video_clock_stop();
        return nullptr;
    }
    auto h = std::make_unique<VideoHandle>();
    const uint32_t by_name = flags & ~(VIDEO_OPEN_FILE_HANDLE | VIDEO_OPEN_CALLER_BLOCK);
    if (!build_video(*h, file, by_name, read_ahead, opened_at)) return nullptr;
    return h;
}

std::unique_ptr<VideoHandle> video_open_file_handle(int32_t file, uint32_t flags, int32_t read_ahead) {
    video_clock_start();
    const uint32_t opened_at = video_clock();
    open_refusal = {};
    auto h = std::make_unique<VideoHandle>();
    const uint32_t by_handle = (flags | VIDEO_OPEN_FILE_HANDLE) & ~VIDEO_OPEN_CALLER_BLOCK;
    if (!build_video(*h, file, by_handle, read_ahead, opened_at)) return nullptr;
    return h;
}

VideoHandle* video_open_caller_block(VideoHandle& block, uint32_t flags, int32_t read_ahead) {
    video_clock_start();
    const uint32_t opened_at = video_clock();
    open_refusal = {};
    const int32_t file = block.file;
    block = VideoHandle{};
    if (!build_video(block, file, flags | VIDEO_OPEN_FILE_HANDLE | VIDEO_OPEN_CALLER_BLOCK, read_ahead, opened_at)) {
        block = VideoHandle{};
        block.file = file;
        return nullptr;
    }
    return &block;
}

void video_close(std::unique_ptr<VideoHandle> handle) {
    if (!handle) return;
    release_video(*handle);
}

void video_close_caller_block(VideoHandle& block) {
    release_video(block);
    block = VideoHandle{};
}

}  // namespace vlm2
