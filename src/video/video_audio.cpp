// Audio tracks of the video player over the sound library, and the timer
// clock that the attachment installs as the video clock.
#include "video/video_audio.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "common/packed.h"
#include "platform/ports.h"
#include "platform/timer.h"
#include "video/video_audio_data.h"
#include "video/video_handle.h"
#include "video/video_playback.h"

namespace vlm2 {

namespace {

// Carries a video's sound from its frame chunks to the sound library and reports how far it has
// played, so that the pictures can keep time with it. video_feed_audio puts each chunk into its
// track's ring, decompressed if need be; refill_track_buffers moves bytes from the ring into the
// two halves of the library's sample buffer. The play position is worked out from the clock and
// the bytes handed over. Tracks reach the library through video_audio_output_seam, so an output
// must be attached before a track can open. The state shared by all videos is in `a`, the timer
// clock's in `tc`.
constexpr uint32_t MIN_TIMER_RATE = 200;
constexpr uint32_t TRACK_LIBRARY_SLOT = 0;  // the sample's user slot that names the track

// The sum is 64-bit so that it can't overflow before the division. Rounding 11025 up to 4096 gives
// 15120 / 4096 = 3, so 12288.
uint32_t round_up(uint64_t n, uint32_t to) { return static_cast<uint32_t>((n + to - 1) / to * to); }

// 0 is 8-bit mono, 1 is 16-bit mono, 2 is 8-bit stereo and 3 is 16-bit stereo.
int32_t format_code(const VideoAudioTrack& t) { return (t.bits16 ? 1 : 0) + (t.stereo ? 2 : 0); }

struct AudioState {
    int open_tracks = 0;  // in all videos
    // Working space for decompression, shared by all tracks: made for the first one and freed when
    // none is open.
    std::unique_ptr<AudioTreeArea> area;
    // Plain pointers to tracks that their VideoHandle owns, so a track must be closed before it is
    // destroyed.
    std::vector<VideoAudioTrack*> outputs;  // open outputs, newest first
    platform::DigitalDriver* driver = nullptr;
    // Kept so that later tracks don't try the driver files again.
    bool driver_failed = false;  // no driver could be installed
    bool own_start = false;      // the player started the library itself
    int library_starts = 0;
    bool attached = false;
};
AudioState a;

// The timer clock's state; the counter is written by the library's timer.
std::atomic<uint32_t> timer_ticks{0};
struct TimerClockState {
    uint32_t rate = MIN_TIMER_RATE;
    uint32_t divisor = platform::PIT_HZ / MIN_TIMER_RATE;
    // The latest time given out, below which the clock doesn't go.
    uint32_t last_ms = 0;
    int starts = 0;
    platform::TimerHandle timer = platform::NO_TIMER;
};
TimerClockState tc;

class TimerClock final : public VideoClock {
public:
    uint32_t now_ms() override { return timer_clock_read(); }
    void start() override { timer_clock_start(); }
    void stop() override { timer_clock_stop(); }
};
TimerClock timer_clock;

// The sound library's output.
class LibraryOutput final : public VideoAudioOutput {
public:
    bool open(VideoAudioTrack& t, uint32_t flags) override { return track_open_output(t, flags); }
    void close(VideoAudioTrack& t) override { track_close_output(t); }
    void reset(VideoAudioTrack& t) override { track_reset_output(t); }
    uint64_t play_position(VideoAudioTrack& t) override { return track_play_position(t); }
    void refill() override { refill_track_buffers(); }
    void set_volume_pan(VideoAudioTrack& t, uint32_t volume, uint32_t pan) override {
        track_set_volume_pan(t, volume, pan);
    }
};
LibraryOutput library_output;
// In place until something is attached; video_open_track refuses tracks while it is.
VideoAudioOutput unattached_output;

// The track the pictures follow, or null when the video has none open.
VideoAudioTrack* timing(VideoHandle& h) {
    if (h.timing_track < 0 || h.timing_track >= VIDEO_TRACKS) return nullptr;
    return h.tracks[h.timing_track].get();
}

int sample_bytes(const VideoAudioTrack& t) { return (t.bits16 ? 2 : 1) * (t.stereo ? 2 : 1); }

// Writes bytes at the ring's write position, on from its start at the end.
void ring_put(VideoAudioTrack& t, const uint8_t* from, uint32_t n, uint8_t fill) {
    // The caller must keep n within the free space and add it to `held` itself. With a ring of
    // 8192 and write_at 8000, 500 bytes go in as 192 at the end and 308 at the start, leaving
    // write_at at 308.
    uint32_t at = t.write_at;
    for (uint32_t done = 0; done < n;) {
        const uint32_t k = std::min(n - done, t.ring_size - at);
        if (from)
            std::memcpy(t.ring.data() + at, from + done, k);
        else
            std::memset(t.ring.data() + at, fill, k);
        done += k;
        at += k;
        if (at >= t.ring_size) at = 0;
    }
    t.write_at = at;
}

void empty_ring(VideoAudioTrack& t) {
    t.held = 0;
    t.read_at = t.write_at = 0;
}

}  // namespace

constinit Seam<VideoAudioOutput> video_audio_output_seam{unattached_output};

// --- Attaching ---------------------------------------------------------------

int video_attach_audio(platform::DigitalDriver* driver, uint32_t timer_rate) {
    // A second attach changes nothing, so the first driver and rate stay in force.
    if (a.attached || video_clock_installed()) return 0;
    a.attached = true;
    a.driver = driver;
    a.driver_failed = false;
    tc.rate = std::max(timer_rate, MIN_TIMER_RATE);
    // An estimate until timer_clock_start asks the library for the divisor in use.
    tc.divisor = platform::PIT_HZ / tc.rate;
    video_clock_seam.install(&timer_clock);
    video_audio_output_seam.install(&library_output);
    return 1;
}

int video_start_audio_library() {
    // The count goes up even when the attach returns 0, so each call needs its own
    // video_release_audio_library.
    if (a.library_starts++ == 0) {
        platform::AIL_startup();
        a.own_start = true;
    }
    return video_attach_audio(nullptr, 0);
}

void video_release_audio_library() {
    if (a.library_starts == 0) return;
    // `attached` stays set and the seams keep their objects. After a new start, the next track to
    // open installs a driver again.
    if (--a.library_starts == 0) {
        platform::AIL_shutdown();
        a.driver = nullptr;
        a.driver_failed = false;
        a.own_start = false;
    }
}

void reset_video_audio() {
    // The timer goes before `tc` is overwritten; otherwise its handle would be lost and it would
    // go on ticking.
    if (tc.timer != platform::NO_TIMER) platform::AIL_release_timer_handle(tc.timer);
    tc = TimerClockState{};
    timer_ticks.store(0);
    a.outputs.clear();
    a.area.reset();
    a = AudioState{};
    // What the attach installed goes; what a test installed stays.
    if (&video_clock_seam.get() == &timer_clock) video_clock_seam.install(nullptr);
    if (&video_audio_output_seam.get() == &library_output) video_audio_output_seam.install(nullptr);
    forget_video_clock();
}

// --- The timer clock -----------------------------------------------------------

void timer_clock_tick(uint32_t) { timer_ticks.fetch_add(1, std::memory_order_relaxed); }

uint32_t timer_clock_rate() { return tc.rate; }

void timer_clock_start() {
    // Starts are counted, and just the first one sets up the timer.
    if (tc.starts++ != 0) return;
    tc.timer = platform::AIL_register_timer(timer_clock_tick);
    platform::AIL_set_timer_frequency(tc.timer, tc.rate);
    platform::AIL_start_timer(tc.timer);
    const uint32_t divisor = platform::AIL_interrupt_divisor();
    tc.divisor = divisor;
    // Channel 0 is set to count down by one from the divisor, low byte first. timer_clock_read
    // relies on this to turn the count into time since the last tick.
    platform::port_out(0x43, 0x34);
    platform::port_out(0x40, static_cast<uint8_t>(divisor & 0xFF));
    platform::port_out(0x40, static_cast<uint8_t>((divisor >> 8) & 0xFF));
    // Until the counter moves once, so the first read starts on a tick. A
    // timer that never fires (no host) ends the wait after a bounded number
    // of reads of the interval timer.
    const uint32_t first = timer_ticks.load();
    for (int i = 0; i < 1'000'000 && timer_ticks.load() == first && tc.timer != platform::NO_TIMER; ++i) {
        // Latch, then read both bytes: reading one alone would leave the low and high bytes
        // swapped for the next reader.
        platform::port_out(0x43, 0);
        platform::port_in(0x40);
        platform::port_in(0x40);
    }
}

uint32_t timer_clock_read() {
    uint32_t ticks = 0, count = 0;
    for (;;) {
        // Ticks are read before and after the count. If a tick came between, the old ticks would
        // be paired with a new count, a whole period out, so both are read again.
        ticks = timer_ticks.load();
        platform::port_out(0x43, 0);
        const uint32_t low = platform::port_in(0x40);
        const uint32_t high = platform::port_in(0x40);
        count = low | high << 8;
        if (timer_ticks.load() == ticks) break;
    }
    // The interval timer takes a divisor of 0 as 65536.
    const uint32_t divisor = tc.divisor ? tc.divisor : 65536;
    const uint32_t elapsed = count <= divisor ? divisor - count : 0;
    // Whole ticks plus the part of the current one. At rate 200 with divisor 5965, 3 ticks and a
    // count of 2983 give 15 ms + 2 ms = 17 ms.
    const uint64_t ms = uint64_t{ticks} * 1000 / tc.rate + uint64_t{elapsed} * 1000 / platform::PIT_HZ;
    const uint32_t now = static_cast<uint32_t>(ms);
    // If the counter has restarted but its tick isn't counted yet, the sum falls back by up to a
    // period; the last time is given instead.
    if (now < tc.last_ms) return tc.last_ms;
    tc.last_ms = now;
    return now;
}

void timer_clock_stop() {
    if (tc.starts == 0) return;
    // The last stop releases the timer but keeps the tick count, so a later start goes on from the
    // same time.
    if (--tc.starts == 0 && tc.timer != platform::NO_TIMER) {
        platform::AIL_release_timer_handle(tc.timer);
        tc.timer = platform::NO_TIMER;
    }
}

// --- The library output ----------------------------------------------------------

bool track_open_output(VideoAudioTrack& t, uint32_t handle_flags) {
    // A driver is installed for the first track, and just when the player started the library
    // itself; otherwise the driver must come from the attach. That first track's format sets the
    // preferences for the tracks after it.
    if (!a.driver && !a.driver_failed && a.own_start) {
        platform::AIL_set_preference(6, 0);
        platform::AIL_set_preference(7, (t.stereo || (handle_flags & VIDEO_OPEN_STEREO_OUTPUT)) ? 1 : 0);
        platform::AIL_set_preference(8, t.bits16 ? 1 : 0);
        for (const char* file : {"SB16.DIG", "SBPRO.DIG", "SBLASTER.DIG"}) {
            a.driver = platform::AIL_install_DIG_driver_file(file, nullptr);
            if (a.driver) break;
        }
        if (!a.driver) a.driver_failed = true;
    }
    if (!a.driver || a.driver_failed) return false;
    t.minimum = round_up(
        static_cast<uint64_t>(std::max(
            platform::AIL_minimum_sample_buffer_size(a.driver, static_cast<int32_t>(t.rate), format_code(t)), 0)),
        4);
    // A quarter of a second of sound, in steps of 4096, but not below the library's minimum. At
    // 44100 bytes a second that is 11025, rounded up to 12288.
    t.half_size = std::max(round_up(t.byte_rate / 4, 4096), t.minimum);
    t.halves.assign(std::size_t{t.half_size} * 2, 0);
    t.sample = platform::AIL_allocate_sample_handle(a.driver);
    if (!t.sample) {
        t.halves = {};
        return false;
    }
    track_init_sample(t);
    t.output_open = true;
    // Listed last, because refill_track_buffers expects each listed track to have a sample and its
    // halves.
    a.outputs.insert(a.outputs.begin(), &t);
    return true;
}

// Used on opening and after each reset, so a reset also puts the volume back to 127.
void track_init_sample(VideoAudioTrack& t) {
    platform::AIL_init_sample(t.sample);
    platform::AIL_set_sample_type(t.sample, format_code(t), t.bits16 ? platform::DIG_PCM_SIGN : 0);
    platform::AIL_set_sample_playback_rate(t.sample, static_cast<int32_t>(t.rate));
    platform::AIL_set_sample_user_data(t.sample, TRACK_LIBRARY_SLOT, t.index);
    platform::AIL_set_sample_volume(t.sample, 127);
}

void track_close_output(VideoAudioTrack& t) {
    if (!t.output_open) return;
    // The sample is ended before `halves` is freed, since the library plays from that memory.
    platform::AIL_end_sample(t.sample);
    platform::AIL_release_sample_handle(t.sample);
    t.sample = nullptr;
    t.halves = {};
    t.output_open = false;
    std::erase(a.outputs, &t);
}

void track_reset_output(VideoAudioTrack& t) {
    if (!t.output_open) return;
    platform::AIL_end_sample(t.sample);
    // The play position starts again from 0. The ring is left alone; emptying it is up to the
    // caller.
    t.played_before_mark = 0;
    t.queued_since_mark = 0;
    t.marked = false;
    t.mark_ms = 0;
    track_init_sample(t);
}

void refill_track_buffers() {
    for (VideoAudioTrack* tp : a.outputs) {
        VideoAudioTrack& t = *tp;
        // Bytes the pictures wait for are handed over even below the
        // library's minimum, so that a short tail cannot hold a frame back.
        const bool awaited = t.frame_position_128 / 128 > t.played_before_mark + t.queued_since_mark;
        // Normally a track waits until it holds more than the minimum. Four bytes are enough when
        // this frame brought no sound or the pictures wait for it; fewer can't make a whole group.
        if (!(t.held > t.minimum || ((t.no_audio || awaited) && t.held > 3))) continue;
        const int32_t half = platform::AIL_sample_buffer_ready(t.sample);
        // The library names the half that is free, 0 or 1; with any other answer there is nothing
        // to fill yet.
        if (half != 0 && half != 1) continue;
        const uint32_t now = video_clock();
        const uint32_t n = std::min(t.held & ~3u, t.half_size & ~3u);
        uint8_t* dest = t.halves.data() + std::size_t{t.half_size} * static_cast<uint32_t>(half);
        ring_copy_out(t, dest, n);
        // When no mark is set or the sample has run dry, what was queued counts as played and the
        // time is measured afresh. This has to be tested before the load, which sets the sample
        // going again.
        if (!t.marked || platform::AIL_sample_status(t.sample) == platform::SMP_DONE) {
            t.played_before_mark += t.queued_since_mark;
            t.queued_since_mark = 0;
            t.marked = true;
            t.mark_ms = now;
        }
        platform::AIL_load_sample_buffer(t.sample, static_cast<uint32_t>(half), dest, n);
        t.queued_since_mark += n;
    }
}

uint64_t track_play_position(VideoAudioTrack& t) {
    refill_track_buffers();
    // Without a mark all that was queued counts as played.
    uint64_t played = t.queued_since_mark;
    if (t.marked) played = uint64_t{t.byte_rate} * (video_clock() - t.mark_ms) / 1000;
    // Time can run past the sound handed over. At 22050 bytes a second, 500 ms gives 11025, but
    // with 8192 queued the answer is 8192, and the mark is dropped so that the next load sets a
    // new one.
    if (played > t.queued_since_mark) {
        played = t.queued_since_mark;
        t.marked = false;
    }
    return t.played_before_mark + played;
}

int32_t library_volume(uint32_t volume) {
    volume = std::min<uint32_t>(volume, 0x8000);
    // Worked out in tenths so that adding 5 rounds: 0x4000 gives 635 + 5, so 64, and 0x8000 gives
    // 127.
    return static_cast<int32_t>((uint64_t{volume} * 1270 / 0x8000 + 5) / 10);
}

int32_t library_pan(uint32_t pan) {
    pan = std::min<uint32_t>(pan, 0x10000);
    return static_cast<int32_t>((uint64_t{pan} * 1270 / 0x10000 + 5) / 10);
}

void track_set_volume_pan(VideoAudioTrack& t, uint32_t volume, uint32_t pan) {
    if (!t.output_open) return;
    platform::AIL_set_sample_volume(t.sample, library_volume(volume));
    platform::AIL_set_sample_pan(t.sample, library_pan(pan));
}

// --- The tracks of a video ---------------------------------------------------------

void ring_copy_out(VideoAudioTrack& t, uint8_t* dest, uint32_t n) {
    // If less is held than asked for, the rest of `dest` is left untouched.
    n = std::min(n, t.held);
    for (uint32_t done = 0; done < n;) {
        const uint32_t k = std::min(n - done, t.ring_size - t.read_at);
        std::memcpy(dest + done, t.ring.data() + t.read_at, k);
        done += k;
        t.read_at += k;
        if (t.read_at >= t.ring_size) t.read_at = 0;
    }
    t.held -= n;
}

int video_open_track_count() { return a.open_tracks; }

bool video_open_track(VideoHandle& h, int track) {
    if (track < 0 || track >= VIDEO_TRACKS || video_audio_output_seam.holds_default()) return false;
    const uint32_t format = h.header.track_formats[track];
    const uint32_t rate = format & TRACK_RATE_MASK;
    if (!(format & TRACK_PRESENT) || rate == 0) return false;
    auto t = std::make_unique<VideoAudioTrack>();
    t->index = track;
    t->bits16 = format & TRACK_16BIT;
    t->stereo = format & TRACK_STEREO;
    t->rate = rate;
    t->byte_rate = rate * (t->bits16 ? 2 : 1) * (t->stereo ? 2 : 1);
    if (!a.area) a.area = std::make_unique<AudioTreeArea>();
    // Kept in 128ths of a byte so that the fractions don't add up to a drift. At 22050 bytes a
    // second and a period of 6667 this is 188169, about 1470.07 bytes a frame.
    t->bytes_per_frame_128 = uint64_t{t->byte_rate} * (uint64_t{h.frame_period} * 128) / 100'000;
    // Half a second of sound, the lead the skip threshold keeps over the frame position.
    t->skip_threshold_128 = uint64_t{t->byte_rate} * 64;
    // Room for two frames and one second of sound: with the figures above 2940 + 22050 = 24990,
    // rounded up to 28672.
    t->ring_size = std::max<uint32_t>(round_up(t->bytes_per_frame_128 / 64 + t->byte_rate, 4096), 8192);
    t->ring.assign(t->ring_size, 0);
    h.allocated += t->ring_size + sizeof(VideoAudioTrack);
    h.most_allocated = std::max(h.most_allocated, h.allocated);
    if (!video_audio_output_seam->open(*t, h.flags)) {
        h.allocated -= t->ring_size + sizeof(VideoAudioTrack);
        if (a.open_tracks == 0) a.area.reset();
        return false;
    }
    // The largest chunk less one frame's sound. It can be negative, and then video_sound_on_off
    // adds no silence.
    t->prefill_target = int64_t{h.header.largest_chunk[track]} - static_cast<int64_t>(t->bytes_per_frame_128 / 128);
    if (h.timing_track < 0) h.timing_track = track;
    h.tracks[track] = std::move(t);
    ++a.open_tracks;
    return true;
}

void video_close_tracks(VideoHandle& h) {
    for (auto& t : h.tracks) {
        if (!t) continue;
        // The output is closed first, while the track that its list points to still exists.
        video_audio_output_seam->close(*t);
        h.allocated -= std::min<uint64_t>(h.allocated, t->ring_size + sizeof(VideoAudioTrack));
        t.reset();
        --a.open_tracks;
    }
    h.timing_track = -1;
    if (a.open_tracks == 0) a.area.reset();
}

void video_service_audio() {
    if (a.open_tracks > 0) video_audio_output_seam->refill();
}

void video_feed_audio(VideoHandle& h) {
    VideoAudioTrack* timing_track = timing(h);
    if (!timing_track || h.sound_paused) return;
    if (h.frame_period != 0) h.wait_for_audio = 1;
    // Moves on one frame's worth of sound: the frame is due once the play position gets here.
    timing_track->frame_position_128 += timing_track->bytes_per_frame_128;
    timing_track->skip_threshold_128 += timing_track->bytes_per_frame_128;
    for (int index = 0; index < VIDEO_TRACKS; ++index) {
        VideoAudioTrack* t = h.tracks[index].get();
        if (!t) continue;
        const std::span<const uint8_t> chunk = h.audio[index];
        const bool compressed = h.header.track_formats[index] & TRACK_COMPRESSED;
        uint64_t length = 0;
        // The sound follows a 4-byte head. A compressed chunk holds its unpacked length at byte 4
        // and its data from byte 8.
        if (!chunk.empty()) length = compressed ? le32(chunk.data() + 4) : chunk.size() - 4;
        if (t == timing_track) {
            // Lets refill_track_buffers hand over a remainder below the library's minimum.
            t->no_audio = length == 0 ? 1 : 0;
            if (length == 0) break;  // no track is fed in this frame
        }
        if (length == 0) continue;
        // A refill first takes bytes out of the ring, so less of the chunk has to be cut.
        video_service_audio();
        if (t->held + length > t->ring_size) {
            // Cut to the ring's free space, in whole samples.
            const uint32_t whole = static_cast<uint32_t>(sample_bytes(*t));
            length = (t->ring_size - t->held) / whole * whole;
            ++t->overflows;
        }
        uint32_t written = 0;
        if (compressed) {
            // Unpacks straight into the ring; the position moves by the bytes really written,
            // which may be fewer than `length`.
            written = static_cast<uint32_t>(
                decompress_audio(chunk.subspan(8), static_cast<std::size_t>(length), *a.area, t->ring, t->write_at));
            t->write_at = static_cast<uint32_t>((t->write_at + written) % t->ring_size);
        } else {
            written = static_cast<uint32_t>(length);
            ring_put(*t, chunk.data() + 4, written, 0);
        }
        t->bytes_written += written;
        t->held += written;
    }
    // Pictures never wait for sound that was not fed, nor for the last few
    // bytes that the output, which takes whole 4-byte groups, cannot play.
    const uint64_t playable = timing_track->bytes_written & ~uint64_t{3};
    // With 1470 bytes written 1468 can be played, so a position of 1470 is brought down to 1468.
    if (timing_track->frame_position_128 / 128 > playable) timing_track->frame_position_128 = playable * 128;
}

void video_rewind_audio(VideoHandle& h) {
    VideoAudioTrack* timing_track = timing(h);
    if (!timing_track || timing_track->bytes_written == 0) return;
    int own = 0;
    for (const auto& t : h.tracks) own += t ? 1 : 0;
    // While another video has tracks open, nothing is rewound.
    if (own != a.open_tracks) return;
    for (auto& t : h.tracks) {
        if (!t) continue;
        video_audio_output_seam->reset(*t);
        empty_ring(*t);
        t->bytes_written = 0;
        // The threshold keeps its lead, so this must come before the frame position is cleared.
        t->skip_threshold_128 -= std::min(t->skip_threshold_128, t->frame_position_128);
        t->frame_position_128 = 0;
    }
}

bool video_audio_reached_frame(VideoHandle& h) {
    VideoAudioTrack* t = timing(h);
    // False also when there is no timing track, so it doesn't by itself mean that the sound is
    // late.
    return t && video_audio_output_seam->play_position(*t) >= t->frame_position_128 / 128;
}

bool video_audio_reached_skip(VideoHandle& h) {
    VideoAudioTrack* t = timing(h);
    return t && video_audio_output_seam->play_position(*t) >= t->skip_threshold_128 / 128;
}

int video_sound_on_off(VideoHandle* handle, int on) {
    if (!handle) return 0;
    VideoHandle& h = *handle;
    if (!on) {
        if (h.sound_paused) return 1;
        h.sound_paused = 1;
        for (auto& t : h.tracks) {
            if (!t) continue;
            video_audio_output_seam->reset(*t);
            // Bytes still in the ring will not be played, so they are taken off the total before
            // empty_ring clears `held`.
            t->bytes_written -= std::min<uint64_t>(t->bytes_written, t->held);
            empty_ring(*t);
        }
        return 1;
    }
    if (!h.sound_paused) return 1;
    h.sound_paused = 0;
    for (auto& t : h.tracks) {
        if (!t) continue;
        if (!video_audio_output_seam->resume(*t)) return 0;
        const uint64_t p = video_audio_output_seam->play_position(*t);
        // Both positions move to where the output now stands, and the skip threshold keeps its
        // distance.
        const uint64_t ahead = t->skip_threshold_128 - std::min(t->skip_threshold_128, t->frame_position_128);
        t->frame_position_128 = p * 128;
        t->skip_threshold_128 = t->frame_position_128 + ahead;
        const int64_t buffered = static_cast<int64_t>(t->bytes_written) - static_cast<int64_t>(p);
        if (h.frame > 0 && buffered < t->prefill_target) {
            // Silence up to the prefill target, so the sound starts with room to play.
            uint64_t missing = static_cast<uint64_t>(t->prefill_target - buffered);
            // A target of 6000 with 2000 buffered asks for 4000 bytes of silence, cut to the
            // ring's free space and to whole groups of 4.
            missing = std::min<uint64_t>(missing, t->ring_size - t->held) & ~uint64_t{3};
            // Silence is 0 in signed 16-bit sound and 0x80 in unsigned 8-bit sound.
            ring_put(*t, nullptr, static_cast<uint32_t>(missing), t->bits16 ? 0x00 : 0x80);
            t->held += static_cast<uint32_t>(missing);
            t->bytes_written += missing;
        }
    }
    return 1;
}

void video_set_volume_pan(VideoHandle* handle, uint32_t track_mask, uint32_t volume, uint32_t pan) {
    if (!handle || !timing(*handle)) return;
    // Up to 0x10000 is passed on, but library_volume reaches its full 127 at 0x8000.
    volume = std::min<uint32_t>(volume, 0x10000);
    pan = std::min<uint32_t>(pan, 0x10000);
    for (uint8_t t = pop_track_bit(track_mask); t != 255; t = pop_track_bit(track_mask))
        if (t < VIDEO_TRACKS && handle->tracks[t])
            video_audio_output_seam->set_volume_pan(*handle->tracks[t], volume, pan);
}

int video_has_audio(VideoHandle* handle, uint32_t track_mask) {
    if (!handle) return 0;
    for (uint8_t t = pop_track_bit(track_mask); t != 255; t = pop_track_bit(track_mask)) {
        if (t >= VIDEO_TRACKS) continue;
        // Asks the header, so a track counts even if it was never opened.
        const uint32_t format = handle->header.track_formats[t];
        if ((format & TRACK_PRESENT) && (format & TRACK_RATE_MASK) != 0) return 1;
    }
    return 0;
}

int32_t video_get_audio(VideoHandle* handle, uint8_t* buffer, uint32_t size, uint32_t track_mask) {
    if (!handle || !buffer) return 0;
    // Just one track is taken from the mask, even if more bits are set.
    const uint8_t t = pop_track_bit(track_mask);
    if (t >= VIDEO_TRACKS) return 0;
    const std::span<const uint8_t> chunk = handle->audio[t];
    if (chunk.empty()) return 0;
    if (!(handle->header.track_formats[t] & TRACK_COMPRESSED)) {
        const uint32_t n = std::min<uint32_t>(size, static_cast<uint32_t>(chunk.size() - 4));
        std::memcpy(buffer, chunk.data() + 4, n);
        return static_cast<int32_t>(n);
    }
    const uint32_t length = le32(chunk.data() + 4);
    // These two lengths are returned undecoded, the second as -1.
    if (length == 0 || length == 0xFFFFFFFFu) return static_cast<int32_t>(length);
    // The caller's buffer bounds the output (it never wraps).
    const uint32_t n = std::min(length, size);
    // An area of its own, so that the one shared by the playing tracks isn't disturbed.
    AudioTreeArea area;
    std::vector<uint8_t> out(n);
    const std::size_t got = decompress_audio(chunk.subspan(8), n, area, out, 0);
    std::memcpy(buffer, out.data(), got);
    return static_cast<int32_t>(got);
}

}  // namespace vlm2
