// Playback sequencing: decoding, changed rectangles and the frame cadence.
#include "video/video_playback.h"

#include <algorithm>
#include <cstring>

#include "common/packed.h"
#include "platform/timer.h"
#include "video/video_audio.h"
#include "video/video_blocks.h"

namespace vlm2 {

namespace {

// Drives a video's playback from a millisecond clock. A call to one of the output functions gives
// the handle a target; video_decode_frame then feeds the audio, decides whether to skip, and
// otherwise decodes into that target. Afterwards video_next_dirty_rect is called repeatedly and
// turns the change map into rectangles, one per call, until it returns 0. video_wait holds frames
// back by the audio or by the clock. The handle carries the state between these calls, including
// rect_state for the rectangles and frame_timing for the open time measurement.
uint32_t ticks_base = 0;
// The count at the latest reading; a smaller count later means that it restarted.
uint32_t last_ticks = 0;
bool clock_installed = false;

class TicksClock final : public VideoClock {
public:
    uint32_t now_ms() override { return ticks_clock_read(); }
    void start() override { ticks_clock_start(); }
    void stop() override { ticks_clock_stop(); }
};

TicksClock ticks_clock;

}  // namespace

// constinit demands constant initialisation, so the seam refers to ticks_clock before any dynamic
// initialiser can run.
constinit Seam<VideoClock> video_clock_seam{ticks_clock};

uint32_t video_clock() { return video_clock_seam->now_ms(); }
void video_clock_start() {
    clock_installed = true;
    video_clock_seam->start();
}
bool video_clock_installed() { return clock_installed; }
// The flag and the clock are handled apart: this does not stop the clock, and video_clock_stop
// does not clear the flag.
void forget_video_clock() { clock_installed = false; }
void video_clock_stop() { video_clock_seam->stop(); }

void ticks_clock_start() {
    last_ticks = platform::bios_tick_count();
    // The negated count makes the sum in ticks_clock_read start at 0, relying on unsigned
    // wraparound.
    ticks_base = 0u - last_ticks;
}

uint32_t ticks_clock_read() {
    const uint32_t ticks = platform::bios_tick_count();
    // Raising the base by the drop keeps the sum at its last value, so elapsed time never jumps
    // back.
    if (ticks < last_ticks) ticks_base += last_ticks - ticks;  // midnight: the count started again
    last_ticks = ticks;
    // A tick counts as 54.92 ms, so 18 ticks give 988. The product needs 64 bits: in 32 it would
    // overflow after 1,564,081 ticks, about a day.
    return static_cast<uint32_t>(static_cast<uint64_t>(ticks + ticks_base) * 2746 / 50);
}

// The ticks clock only polls a count, so there is nothing to undo.
void ticks_clock_stop() {}

int video_set_output_buffer(VideoHandle* handle, uint32_t x, uint32_t y, uint32_t pitch, uint32_t buffer_height,
                            uint8_t* buffer, bool flip) {
    if (!handle) return 0;
    VideoHandle& h = *handle;
    if (!buffer) {
        // A null buffer detaches the output and counts as success; later frames still feed the
        // audio but draw nothing.
        h.target.reset();
        return 1;
    }
    const bool interlaced = h.header.flags & SMK2_INTERLACED;
    // Interlacing takes precedence when both flags are set; build_banked_target refuses the
    // combination.
    const bool doubled = !interlaced && (h.header.flags & SMK2_DOUBLED);
    // The picture, as shown, must lie inside the buffer.
    if (uint64_t{x} + h.header.width > pitch || uint64_t{y} + h.header.height > buffer_height) {
        // A picture that does not fit also drops the earlier target, unlike
        // video_set_output_screen, which keeps it on failure.
        h.target.reset();
        return 0;
    }
    // An existing target is reused, so moving the output keeps the change map and the walk's
    // state.
    if (!h.target) h.target = std::make_unique<VideoOutputTarget>();
    VideoBufferGeometry g;
    g.buffer = buffer;
    g.x = x;
    g.y = y;
    g.pitch = pitch;
    g.buffer_height = buffer_height;
    g.flip = flip;
    g.width = h.header.width;
    g.height = h.header.height;
    g.interlaced = interlaced;
    g.doubled = doubled;
    fill_buffer_target(*h.target, g);
    h.output_x = static_cast<int32_t>(x);
    h.output_y = static_cast<int32_t>(y);
    return 1;
}

int video_set_output_screen(VideoHandle* handle, uint32_t x, uint32_t y, uint32_t pitch, VideoBankSelect* bank_select,
                            uint8_t* window) {
    if (!handle) return 0;
    VideoHandle& h = *handle;
    const bool interlaced = h.header.flags & SMK2_INTERLACED;
    const bool doubled = !interlaced && (h.header.flags & SMK2_DOUBLED);
    BankedScreen screen;
    screen.pitch = pitch;
    screen.x = x;
    screen.y = y;
    screen.width = h.header.width;
    screen.h = decoded_height(h.header.height, interlaced, doubled);
    screen.doubled = doubled;
    screen.interlaced = interlaced;
    screen.bank_select = bank_select;
    screen.window = window;
    // Built apart from the current target, which stays in place on failure and is still needed
    // below as the source of the old picture.
    auto target = std::make_unique<VideoOutputTarget>();
    if (!build_banked_target(*target, screen)) return 0;
    // Each off-screen strip starts with what the replaced buffer target
    // holds for its block row: skipped blocks keep the previous picture.
    const VideoOutputTarget* old = h.target.get();
    // first_pixel points into memory the target does not own, so the old buffer must still be
    // readable during this call.
    if (old && (old->kind & 1) && old->first_pixel && old->blocks_per_row == screen.width / 4) {
        const uint32_t rows_per_block = doubled ? 8 : 4;
        const std::size_t row_bytes = screen.width;
        // Block rows are counted along the list to find each off-screen strip's place in the
        // picture. For a 640x480 screen at pitch 640, the first strip brings the count to 25, the
        // off-screen strip is filled from block row 25, and its copy record then moves the count
        // from 26 to 51.
        uint32_t block_row = 0;
        std::size_t at = 0;
        const std::vector<uint8_t>& list = target->records;
        while (at + 2 <= list.size()) {
            const uint16_t code = le16(list.data() + at);
            // The end mark is only two bytes long, so it must be recognised before a whole record
            // is copied out.
            if (code == STRIP_LIST_END) break;
            if (code == STRIP_COPY) {
                StripCopyRecord copy;
                std::memcpy(&copy, list.data() + at, sizeof copy);
                block_row += copy.block_rows;
                at += sizeof copy;
                continue;
            }
            StripRecord strip;
            std::memcpy(&strip, list.data() + at, sizeof strip);
            if (strip.first_pixel >= VIDEO_STRIP_BUFFER_ADDRESS && block_row < old->block_rows) {
                uint8_t* side = target->strip_buffer.data() + (strip.first_pixel - VIDEO_STRIP_BUFFER_ADDRESS);
                for (uint32_t k = 0; k < rows_per_block; ++k) {
                    // row_step is negative for a flipped buffer, so the offset is signed; the
                    // strip itself is packed from the top down.
                    const uint8_t* from = old->first_pixel +
                                          (static_cast<std::ptrdiff_t>(block_row) * rows_per_block + k) * old->row_step;
                    std::memcpy(side + k * row_bytes, from, row_bytes);
                }
            }
            block_row += strip.block_rows;
            at += sizeof strip;
        }
    }
    h.target = std::move(target);
    h.output_x = static_cast<int32_t>(x);
    h.output_y = static_cast<int32_t>(y);
    return 1;
}

bool video_should_skip(VideoHandle& h) {
    // Without a timing track there is no audio to be late against, and this test also keeps a
    // negative index away from tracks.
    if ((h.flags & VIDEO_OPEN_NO_SKIP) || h.frame_period == 0 || h.timing_track < 0 || h.sound_paused) return false;
    const VideoAudioTrack* t = h.tracks[h.timing_track].get();
    if (!t || t->no_audio || !video_audio_reached_skip(h)) return false;
    // A skipped frame must not be held back as well: with this cleared, video_wait returns 0 at
    // once when a timing track is set.
    h.wait_for_audio = 0;
    return true;
}

// Returns 1 when the frame was skipped; 0 covers a decoded frame as well as a null or damaged
// handle.
int video_decode_frame(VideoHandle* handle) {
    if (!handle) return 0;
    VideoHandle& h = *handle;
    if (h.new_palette) h.reported_palette_frame = static_cast<int32_t>(h.frame);
    if (h.damaged) return 0;
    const uint32_t now = video_clock();
    h.decode_start_ms = now;
    if (!h.decoded_once) {
        h.decoded_once = 1;
        h.first_decode_ms = now;
    }
    h.frame_timing = 1;
    h.rect_requested = 0;
    ++h.frames_decoded;
    // The audio is fed before the skip decision and for skipped frames too, so the sound does not
    // lose the data of a frame that is not drawn.
    video_feed_audio(h);
    const bool skip = video_should_skip(h);
    if (h.target && skip) ++h.frames_skipped;
    if (h.target && !skip) {
        // Makes video_next_dirty_rect start with a fresh run from this frame's change map.
        h.rect_state = 1;
        video_decode_blocks(h.video_part, *h.work_area, *h.target);
    }
    video_service_audio();
    return skip ? 1 : 0;
}

// Finds the next horizontal run of changed pixels, four decoded rows high. Each map byte stands
// for a cell of 64 pixels, and cells continue from one band of rows into the next, so a cell may
// be split by the right edge. The walk fields remember the position between calls.
bool next_dirty_run(VideoOutputTarget& t, int32_t& run_x, int32_t& run_y, int32_t& run_width) {
    if (t.walk_done) return false;
    const uint32_t width = t.walk_width;
    const uint32_t height = t.walk_height;
    const std::vector<uint8_t>& map = t.change_map;
    // Reading past the map yields unmarked cells, which lets the look-ahead below go over the end.
    auto byte_at = [&](std::size_t at) { return at < map.size() ? map[at] : 0; };
    auto finish = [&]() {
        t.walk_done = 1;
        return false;
    };
    if (width == 0 || t.walk_y >= height) return finish();
    run_y = static_cast<int32_t>(t.walk_y);
    run_x = 0;
    uint32_t w = 0;
    if (t.walk_carry) {
        // In a picture narrower than a cell, one cell covers several bands. At width 20 a marked
        // cell gives runs of 20, 20, 20 and 4.
        if (t.walk_x >= width) {
            run_width = static_cast<int32_t>(width);
            t.walk_x -= width;
            t.walk_y += 4;
            return true;
        }
        t.walk_carry = 0;
        // The tail of a marked cell starts at the left edge. At width 100, cell 1 covers x 64 to
        // 99 and then 28 pixels of the next band, so this run begins with 28.
        w = t.walk_x;
        // The run ends here only if two cells in a row are unmarked; a single unmarked cell is
        // bridged and drawn along.
        if (byte_at(t.walk_position) == 0 && byte_at(t.walk_position + 1) == 0) {
            run_width = static_cast<int32_t>(w);
            return true;
        }
    } else {
        while (byte_at(t.walk_position) == 0) {
            if (t.walk_position >= map.size()) return finish();
            t.walk_x += 64;
            ++t.walk_position;
            // A loop, because a 64-pixel step can pass several bands of a narrow picture.
            while (t.walk_x >= width) {
                t.walk_y += 4;
                t.walk_x -= width;
                if (t.walk_y >= height) return finish();
            }
        }
        run_x = static_cast<int32_t>(t.walk_x);
        run_y = static_cast<int32_t>(t.walk_y);
    }
    // Grow cell by cell while the cells are marked and end inside the band.
    for (;;) {
        // A cell ending exactly at the edge fails this test and takes the wrapping path, where
        // walk_x becomes 0 and no carry is left.
        if (t.walk_x + 64 < width) {
            w += 64;
            t.walk_x += 64;
            ++t.walk_position;
            if (byte_at(t.walk_position) == 0) break;
            continue;
        }
        w += width - t.walk_x;
        t.walk_x = t.walk_x + 64 - width;
        t.walk_carry = t.walk_x != 0;
        t.walk_y += 4;
        ++t.walk_position;
        break;
    }
    run_width = static_cast<int32_t>(w);
    return true;
}

int video_next_dirty_rect(VideoHandle* handle, int mode) {
    if (!handle) return 0;
    VideoHandle& h = *handle;
    video_service_audio();
    if (h.rect_state == 0 || mode == 2 || !h.target) return 0;
    if (h.frame_timing && !h.rect_requested) {
        // The decode ends where the caller first asks for its rectangles.
        h.rect_requested = 1;
        h.rect_request_ms = video_clock();
        h.decode_ms += h.rect_request_ms - h.decode_start_ms;
    }
    VideoOutputTarget& t = *h.target;
    if (h.rect_state == 1) {
        if (!next_dirty_run(t, h.run_x, h.run_y, h.run_width)) {
            h.rect_state = 0;
            // A frame that changes only its palette still reports one empty rectangle, so the
            // caller gets a chance to see the new colours.
            if (!h.new_palette) return 0;
            h.rect_x = h.rect_y = h.rect_width = h.rect_height = 0;
            return 1;
        }
        h.rect_state = 2;
    }
    int64_t x1 = h.run_x, y1 = h.run_y, x2 = h.run_x + h.run_width, y2 = h.run_y + 4;
    int32_t rx = 0, ry = 0, rw = 0;
    // Mode 1 joins all remaining runs into one bounding box. The walk goes downwards, so y1 stays
    // that of the first run and the last run sets y2.
    if (mode == 1) {
        while (next_dirty_run(t, rx, ry, rw)) {
            x1 = std::min<int64_t>(x1, rx);
            x2 = std::max<int64_t>(x2, rx + rw);
            y2 = ry + 4;
        }
        h.rect_state = 0;
    } else {
        // Runs are merged while their bounding box is no larger than 1.25 times their summed area.
        // Two 64-wide runs, one directly below the other, have a budget of 640 and a box of 512,
        // so they merge; in one band at x 0 and 256 the box is 1280, so they do not.
        int64_t budget = int64_t{h.run_width} * 4 * 5 / 4;
        for (;;) {
            if (!next_dirty_run(t, rx, ry, rw)) {
                h.rect_state = 0;
                break;
            }
            budget += int64_t{rw} * 4 * 5 / 4;
            const int64_t bx1 = std::min<int64_t>(x1, rx), bx2 = std::max<int64_t>(x2, rx + rw);
            const int64_t by2 = ry + 4;
            if (budget < (bx2 - bx1) * (by2 - y1)) {
                // The run that did not fit has already left the walk, so it is stored as the start
                // of the next call's rectangle; rect_state stays 2.
                h.run_x = rx;
                h.run_y = ry;
                h.run_width = rw;
                break;
            }
            x1 = bx1;
            x2 = bx2;
            y2 = by2;
        }
    }
    if (h.header.flags & (SMK2_INTERLACED | SMK2_DOUBLED)) {
        // The walk counts decoded rows, and each stands for two shown lines here. The output
        // position is in shown lines, so it is added after doubling.
        y1 *= 2;
        y2 *= 2;
    }
    h.rect_x = static_cast<int32_t>(x1) + h.output_x;
    h.rect_y = static_cast<int32_t>(y1) + h.output_y;
    h.rect_width = static_cast<int32_t>(x2 - x1);
    h.rect_height = static_cast<int32_t>(y2 - y1);
    return 1;
}

// Closes the measurement opened by video_decode_frame; a second call does nothing. With slowest 40
// ms for frame 7, a 50 ms frame 9 takes first place and frame 7 moves to second.
void video_close_frame_timing(VideoHandle& h) {
    if (!h.frame_timing) return;
    h.frame_timing = 0;
    const uint32_t now = video_clock();
    const uint32_t took = now - h.decode_start_ms;
    const int32_t frame = static_cast<int32_t>(h.frame);
    if (took > h.slowest_ms) {
        // The old slowest moves to second place unless it is this frame again.
        if (h.slowest_frame != frame) {
            h.second_slowest_ms = h.slowest_ms;
            h.second_slowest_frame = h.slowest_frame;
        }
        h.slowest_ms = took;
        h.slowest_frame = frame;
    } else if (took > h.second_slowest_ms && frame != h.slowest_frame) {
        h.second_slowest_ms = took;
        h.second_slowest_frame = frame;
    }
    // Once rectangles were requested, the time up to that request is already in decode_ms, and
    // only the rest belongs to rect_ms.
    if (h.rect_requested)
        h.rect_ms += now - h.rect_request_ms;
    else
        h.decode_ms += took;
    h.rect_requested = 0;
}

void video_get_summary(const VideoHandle* handle, VideoSummary* summary) {
    if (!handle || !summary) return;
    const VideoHandle& h = *handle;
    auto clamp = [](uint64_t v) { return static_cast<uint32_t>(std::min<uint64_t>(v, UINT32_MAX)); };
    // Frame numbers are reported from 1, which leaves 0 to mean that there is none.
    auto number = [](int32_t index) { return index < 0 ? 0u : static_cast<uint32_t>(index) + 1; };
    const uint64_t bytes = h.bytes_read + h.bytes_read_ahead;
    const uint64_t ms = uint64_t{h.read_ms} + h.read_ahead_ms;
    VideoSummary& s = *summary;
    s.ms_since_first_decode = h.decoded_once ? video_clock() - h.first_decode_ms : 0;
    s.frame_period = h.frame_period;
    s.open_ms = h.open_ms;
    s.frames_decoded = h.frames_decoded;
    s.frames_skipped = h.frames_skipped;
    s.rect_ms = h.rect_ms;
    // Reading done while opening is left out here, but the rate below still includes it.
    s.read_ms = h.read_ms - h.open_read_ms;
    s.decode_ms = h.decode_ms;
    s.read_ahead_ms = h.read_ahead_ms;
    s.read_rate = ms == 0 ? 0 : clamp(bytes * 1000 / ms);
    s.slowest_ms = h.slowest_ms;
    s.second_slowest_ms = h.second_slowest_ms;
    s.slowest_frame = number(h.slowest_frame);
    s.second_slowest_frame = number(h.second_slowest_frame);
    s.average_frame_size = h.average_frame;
    s.busiest_second_bytes = clamp(h.peak_second);
    s.busiest_second_frame = h.peak_second == 0 ? 0 : h.peak_frame + 1;
    s.most_allocated = clamp(h.most_allocated);
    s.ring_size = clamp(h.ring_size);
    s.largest_ring_fill = h.largest_ring_fill;
}

int video_wait(VideoHandle* handle) {
    if (!handle) return 0;
    VideoHandle& h = *handle;
    video_service_audio();
    if (h.timing_track >= 0) {
        // With a timing track the audio alone sets the pace, and paused sound never holds a frame
        // back.
        if (!h.wait_for_audio || h.sound_paused) return 0;
        if (video_audio_reached_frame(h)) {
            h.wait_for_audio = 0;
            return 0;
        }
        video_read_ahead(h);
        return 1;
    }
    if (h.frame_released) return 0;
    // Due times are in hundredths of a millisecond, the unit of frame_period. The value wraps
    // about every 12 hours, so times are compared by signed difference.
    const uint32_t now = video_clock() * 100;
    if (h.next_due == 0xFFFFFFFFu) {
        h.next_due = now + h.frame_period;
        video_read_ahead(h);
        return 1;
    }
    if (static_cast<int32_t>(now - h.next_due) < 0) {
        video_read_ahead(h);
        return 1;
    }
    // Adding to the due time rather than to now keeps the cadence steady when a call comes
    // slightly late.
    h.next_due += h.frame_period;
    // More than one further period behind, the schedule restarts from now instead of rushing
    // through the backlog. With period 6667, due 100000 and now 120000, the next due time would be
    // 106667, which is 13333 behind, so it becomes 126667.
    if (static_cast<int32_t>(now - h.next_due) > static_cast<int32_t>(h.frame_period))
        h.next_due = now + h.frame_period;
    if (h.frame_period != 0) h.frame_released = 1;
    return 0;
}

}  // namespace vlm2
