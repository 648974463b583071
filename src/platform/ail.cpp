// The sound library: sample handles mixed by our own code, the digital driver
// over the host's audio device, and timers on a thread or on virtual time.
#include "platform/ail.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "common/packed.h"
#include "platform/host.h"
#include "platform/platform_internal.h"
#include "platform/timer.h"

namespace vlm2::platform {

// Mixes the playing samples into one mono 16-bit stream and runs periodic callbacks. The program
// fills sample handles through the AIL calls, ail_mix pulls frames from those that play, and a
// changed status or a freed half tells the program to go on. One static State holds it all, with
// samples and driver behind one mutex and timers behind another. Callbacks come from a thread in
// real time and from ail_timers_passed in virtual time. A driver must be installed before a handle
// can be allocated.
struct DigitalDriver {
    int rate = 22050;
};

// Sound data is not copied: data and the halves point into the caller's memory, which must stay
// alive while it can still be played.
struct Sample {
    bool allocated = false;
    std::uint32_t status = SMP_FREE;
    std::int32_t format = DIG_F_MONO_8;
    std::uint32_t flags = 0;
    std::int32_t rate = 22050;
    std::int32_t volume = 127;
    std::int32_t pan = 64;
    std::int32_t user[8] = {};
    // Whole-sample data.
    const std::uint8_t* data = nullptr;
    std::uint32_t length = 0;
    // Double buffers: the halves, the play queue (oldest first), the half to load next.
    struct Half {
        const std::uint8_t* data = nullptr;
        std::uint32_t length = 0;
        bool queued = false;
    } half[2];
    // Holds indexes into half, with -1 for an empty place; queue[0] is the half being played.
    int queue[2] = {-1, -1};
    int queued = 0;
    int next_load = 0;
    bool streaming = false;
    // Play position in frames x 65536 within the current data.
    std::uint64_t position = 0;
};

namespace {

struct Timer {
    bool used = false;
    bool running = false;
    TimerCallback callback = nullptr;
    std::uint32_t user = 0;
    std::int64_t period_us = 1'000'000 / 18;
    std::uint32_t divisor = 65536;  // the interval timer's divisor for this rate
    std::int64_t next_us = 0;
};

// Where both mutexes are held together, in reset_ail, mix_mutex is taken first; keep that order.
struct State {
    std::mutex mix_mutex;  // samples and the driver
    std::array<Sample, AIL_MAX_SAMPLES> samples;
    DigitalDriver driver;
    bool driver_installed = false;
    std::array<std::int32_t, AIL_PREFERENCES> preferences{};

    std::mutex timer_mutex;  // timers and the timer thread
    std::condition_variable timer_wake;
    std::array<Timer, AIL_MAX_TIMERS> timers;
    std::thread timer_thread;
    bool timer_thread_stop = false;
};

State& state() {
    static State s;
    return s;
}

// Bit 0 of the format selects 16-bit values and bit 1 stereo, so format 3 has frames of 2 * 2 = 4
// bytes.
int frame_bytes(std::int32_t format) { return (format & 1 ? 2 : 1) * (format & 2 ? 2 : 1); }

// Puts back every default except the allocation, so the handle stays with its owner. The caller
// holds mix_mutex.
void reset_sample(Sample& s) {
    const bool allocated = s.allocated;
    s = Sample{};
    s.allocated = allocated;
    s.status = allocated ? SMP_DONE : SMP_FREE;
    s.rate = state().driver.rate;
}

// Accepts only a pointer into the sample array whose slot is allocated. The caller holds
// mix_mutex, or the slot could be released right after the check.
bool valid(Sample* s) {
    State& st = state();
    return s && s >= st.samples.data() && s < st.samples.data() + st.samples.size() && s->allocated;
}

// One frame of the sample's current data as a signed 16-bit mono value.
int read_frame(const Sample& s, const std::uint8_t* p) {
    const bool sign = (s.flags & DIG_PCM_SIGN) != 0;
    auto one = [&](const std::uint8_t* q) -> int {
        if (s.format & 1) {
            const int v = le16(q);
            return sign ? static_cast<std::int16_t>(v) : v - 32768;
        }
        // Eight-bit values are widened to the 16-bit range: unsigned 128 becomes 0, 255 becomes
        // 32512 and 0 becomes -32768.
        return sign ? static_cast<std::int8_t>(q[0]) * 256 : (q[0] - 128) * 256;
    };
    // Stereo is folded to mono by averaging; the second channel starts half a frame in, at byte 2
    // of a 4-byte frame.
    if (s.format & 2) return (one(p) + one(p + frame_bytes(s.format) / 2)) / 2;
    return one(p);
}

// The data and frame count now playing; false when nothing is left.
bool current_data(Sample& s, const std::uint8_t*& data, std::uint32_t& frames) {
    // The divisions by fb round down, so an incomplete frame at the end of the data is not played.
    const std::uint32_t fb = static_cast<std::uint32_t>(frame_bytes(s.format));
    if (!s.streaming) {
        data = s.data;
        frames = s.data ? s.length / fb : 0;
        return frames > 0;
    }
    while (s.queued > 0) {
        const Sample::Half& h = s.half[s.queue[0]];
        if (h.length / fb > 0) {
            data = h.data;
            frames = h.length / fb;
            return true;
        }
        // A half too short to hold a frame is done at once.
        s.half[s.queue[0]].queued = false;
        s.queue[0] = s.queue[1];
        s.queue[1] = -1;
        --s.queued;
    }
    return false;
}

// Mixes the sample into acc; true when it changed what the program can read
// of it (a half of its double buffer became free, it ended).
bool mix_sample(Sample& s, std::int32_t* acc, int frames, int out_rate) {
    // Source frames per output frame in 16.16 fixed point: 11025 Hz into 22050 Hz gives 32768, so
    // each source frame is used twice. A rate below 1 is raised to 1.
    const std::uint64_t step =
        (static_cast<std::uint64_t>(std::max(s.rate, 1)) << 16) / static_cast<std::uint64_t>(out_rate);
    const std::int32_t volume = std::clamp(s.volume, 0, 127);
    const std::uint32_t fb = static_cast<std::uint32_t>(frame_bytes(s.format));
    const std::uint8_t* data;
    std::uint32_t count;
    // Taken before current_data, which may itself drop short halves; the comparison at the end
    // must count those too.
    const int queued = s.queued;
    if (!current_data(s, data, count)) {
        s.status = SMP_DONE;
        return true;
    }
    for (int i = 0; i < frames; ++i) {
        std::uint64_t index = s.position >> 16;
        // A loop, because one large step can pass the end of more than one short half.
        while (index >= count) {
            // Only the played length is taken off, so the overshoot carries into the next half:
            // frame 1000.5 of 1000 goes on at 0.5 and the stream keeps its timing.
            s.position -= std::uint64_t{count} << 16;
            if (!s.streaming) {
                s.status = SMP_DONE;
                s.position = 0;
                return true;
            }
            // The half has been played: it is free again.
            s.half[s.queue[0]].queued = false;
            s.queue[0] = s.queue[1];
            s.queue[1] = -1;
            --s.queued;
            // The next half has its own address and length, so both are fetched again. With no
            // half left the sample ends, and a later AIL_load_sample_buffer sets it playing again.
            if (!current_data(s, data, count)) {
                s.status = SMP_DONE;
                s.position = 0;
                return true;
            }
            index = s.position >> 16;
        }
        // The sum is kept in 32 bits and clipped once all samples are in. Volume 127 leaves a
        // value unchanged, while 64 turns 20000 into 10078.
        acc[i] += read_frame(s, data + index * fb) * volume / 127;
        s.position += step;
    }
    return s.queued != queued;
}

// Call this with timer_mutex released: AIL_interrupt_divisor locks it, and a std::mutex cannot be
// locked twice by one thread.
void apply_divisor() {
    // The library programs the interval timer for its fastest timer.
    timer_chip_set_divisor(AIL_interrupt_divisor());
}

// The caller holds timer_mutex for as long as it uses the pointer. A handle out of range or not
// registered gives null.
Timer* timer_of(TimerHandle t) {
    State& s = state();
    if (t < 0 || t >= AIL_MAX_TIMERS || !s.timers[static_cast<std::size_t>(t)].used) return nullptr;
    return &s.timers[static_cast<std::size_t>(t)];
}

// Sleeps until the earliest deadline, then calls whatever is due. The mutex is held except during
// the wait and the callbacks.
void timer_thread_main() {
    State& s = state();
    using clock = std::chrono::steady_clock;
    std::unique_lock lock(s.timer_mutex);
    while (!s.timer_thread_stop) {
        std::int64_t now = detail::now_us();
        // With no timer due sooner, the thread looks again after 100 ms; a changed deadline wakes
        // it earlier through timer_wake.
        std::int64_t next = now + 100'000;
        for (const Timer& t : s.timers) {
            if (t.used && t.running) next = std::min(next, t.next_us);
        }
        // The remaining time is added to the steady clock's own present, so now_us need not count
        // from the same origin.
        s.timer_wake.wait_until(lock, clock::now() + std::chrono::microseconds(std::max<std::int64_t>(next - now, 0)));
        if (s.timer_thread_stop) break;
        now = detail::now_us();
        for (Timer& t : s.timers) {
            if (!t.used || !t.running) continue;
            // A lag of up to a second is still caught up call by call. At 3 seconds behind, a 10
            // ms timer would owe some 300 calls; it gets one instead.
            if (t.next_us < now - 1'000'000) t.next_us = now;  // after a long stall, no burst
            // Used and running are tested again on each pass, since the timer may be stopped or
            // released while the mutex is open.
            while (t.used && t.running && t.next_us <= now) {
                // Counting from the old deadline, not from now, keeps late wakeups from adding up.
                // It is done before the callback so that a rate set there is not disturbed.
                t.next_us += t.period_us;
                // Copied under the lock, because the slot may be rewritten once it is released.
                const TimerCallback cb = t.callback;
                const std::uint32_t user = t.user;
                // The callback may itself call the AIL timer functions, which lock this mutex.
                lock.unlock();
                if (cb) cb(user);
                // The callback may have set what a sleeping poll waits for.
                detail::note_change();
                lock.lock();
            }
        }
    }
}

// Under virtual time no thread is made, as ail_timers_passed does the calling. A thread that
// already exists is kept.
void ensure_timer_thread() {
    State& s = state();
    Host* h = current_host();
    if (!h || h->virtual_time() || s.timer_thread.joinable()) return;
    // stop_timer_thread leaves the flag set, and a new thread would quit at once if it were not
    // cleared first.
    s.timer_thread_stop = false;
    s.timer_thread = std::thread(timer_thread_main);
}

void stop_timer_thread() {
    State& s = state();
    {
        // Setting the flag under the mutex keeps the thread from missing the wakeup between its
        // test and its wait.
        std::lock_guard lock(s.timer_mutex);
        s.timer_thread_stop = true;
    }
    s.timer_wake.notify_all();
    // Joined with the mutex free, since the thread must take it again to leave its wait. This
    // cannot be called from a timer callback on that thread, as a thread cannot join itself.
    if (s.timer_thread.joinable()) s.timer_thread.join();
}

}  // namespace

namespace detail {

void reset_ail() {
    State& s = state();
    // The thread goes first, so no callback is running while the slots are cleared.
    stop_timer_thread();
    std::lock_guard lock(s.mix_mutex);
    for (Sample& smp : s.samples) smp = Sample{};
    s.driver = DigitalDriver{};
    s.driver_installed = false;
    s.preferences.fill(0);
    s.preferences[DIG_OUTPUT_RATE_PREFERENCE] = 22050;
    std::lock_guard tl(s.timer_mutex);
    for (Timer& t : s.timers) t = Timer{};
}

void shutdown_ail() {
    State& s = state();
    stop_timer_thread();
    bool close = false;
    {
        std::lock_guard lock(s.mix_mutex);
        close = s.driver_installed;
        s.driver_installed = false;
    }
    // The device is closed with mix_mutex released, so an ail_mix call waiting for it can still
    // finish.
    if (close && current_host()) current_host()->close_audio();
}

// Works in pieces of at most 1024 frames to keep the accumulator on the stack: 2500 frames become
// 1024, 1024 and 452. Without an installed driver the output is silence.
void ail_mix(std::int16_t* out, int frames) {
    State& s = state();
    bool changed = false;
    {
        std::lock_guard lock(s.mix_mutex);
        constexpr int CHUNK = 1024;
        std::int32_t acc[CHUNK];
        for (int done = 0; done < frames; done += CHUNK) {
            const int n = std::min(CHUNK, frames - done);
            std::fill(acc, acc + n, 0);
            if (s.driver_installed) {
                for (Sample& smp : s.samples) {
                    if (smp.allocated && smp.status == SMP_PLAYING) {
                        if (mix_sample(smp, acc, n, s.driver.rate)) changed = true;
                    }
                }
            }
            // Loud sums are clipped rather than wrapped: two samples at 30000 give 60000, written
            // as 32767.
            for (int i = 0; i < n; ++i) out[done + i] = static_cast<std::int16_t>(std::clamp(acc[i], -32768, 32767));
        }
    }
    // A sample's status or free half is all a poll can read of the mixing:
    // a sleeping poll wakes when one changed (a half free for the music, an
    // effect or a video's sound ended), not for every piece mixed.
    if (changed) detail::note_change();
}

// Runs each timer up to to_us before turning to the next, so calls of different timers are not
// interleaved by time. A 10 ms timer due at 10000 is called three times for a to_us of 35000 and
// is next due at 40000.
void ail_timers_passed(std::int64_t from_us, std::int64_t to_us) {
    State& s = state();
    (void)from_us;
    for (Timer& t : s.timers) {
        // Virtual time runs on the game's thread: callbacks are called directly.
        while (t.used && t.running && t.next_us <= to_us) {
            t.next_us += t.period_us;
            if (t.callback) t.callback(t.user);
        }
    }
}

}  // namespace detail

void AIL_startup() {}

void AIL_shutdown() {
    State& s = state();
    {
        std::lock_guard lock(s.mix_mutex);
        for (Sample& smp : s.samples) smp = Sample{};
    }
    {
        std::lock_guard lock(s.timer_mutex);
        for (Timer& t : s.timers) t = Timer{};
    }
    stop_timer_thread();
    // No timer is left by now, so this sets the divisor back to 65536.
    apply_divisor();
    if (s.driver_installed) AIL_uninstall_DIG_driver(&s.driver);
}

// Returns the former value so that a caller can restore it, or -1 for a number out of range. A new
// output rate takes effect at the next driver installation, not on one already installed.
std::int32_t AIL_set_preference(std::uint32_t number, std::int32_t value) {
    State& s = state();
    if (number >= AIL_PREFERENCES) return -1;
    std::lock_guard lock(s.mix_mutex);
    const std::int32_t old = s.preferences[number];
    s.preferences[number] = value;
    return old;
}

std::int32_t AIL_preference(std::uint32_t number) {
    State& s = state();
    if (number >= AIL_PREFERENCES) return -1;
    std::lock_guard lock(s.mix_mutex);
    return s.preferences[number];
}

// The handle is the index of the first unused slot. The timer stays idle until AIL_start_timer,
// and NO_TIMER means all slots are taken.
TimerHandle AIL_register_timer(TimerCallback callback) {
    State& s = state();
    std::lock_guard lock(s.timer_mutex);
    for (std::size_t i = 0; i < s.timers.size(); ++i) {
        if (!s.timers[i].used) {
            s.timers[i] = Timer{};
            s.timers[i].used = true;
            s.timers[i].callback = callback;
            return static_cast<TimerHandle>(i);
        }
    }
    return NO_TIMER;
}

void AIL_set_timer_user(TimerHandle timer, std::uint32_t user) {
    std::lock_guard lock(state().timer_mutex);
    if (Timer* t = timer_of(timer)) t->user = user;
}

namespace {

void set_timer_rate(TimerHandle timer, std::int64_t period_us, std::uint32_t divisor) {
    {
        std::lock_guard lock(state().timer_mutex);
        if (Timer* t = timer_of(timer)) {
            // The floor of 100 microseconds also keeps the period above zero; with zero the
            // catch-up loops would never move past the present.
            t->period_us = std::max<std::int64_t>(period_us, 100);
            t->divisor = std::clamp<std::uint32_t>(divisor, 1, 65536);
            // A running timer starts a full new period from now, dropping what was left of the old
            // one.
            if (t->running) t->next_us = detail::now_us() + t->period_us;
        }
    }
    // The thread may be asleep until the old deadline, which can lie later than the new one.
    state().timer_wake.notify_all();
    apply_divisor();
}

}  // namespace

// The product is formed in 64 bits so that long periods do not overflow. When the divisor would
// exceed 65536 it is held there, while period_us keeps the full length.
void AIL_set_timer_period(TimerHandle timer, std::uint32_t microseconds) {
    set_timer_rate(timer, microseconds, static_cast<std::uint32_t>(std::uint64_t{microseconds} * PIT_HZ / 1'000'000));
}

void AIL_set_timer_frequency(TimerHandle timer, std::uint32_t hertz) {
    // Zero would divide by zero below, so the timer keeps its rate. For 60 Hz the period comes to
    // 16666 microseconds.
    if (hertz == 0) return;
    set_timer_rate(timer, 1'000'000 / hertz, PIT_HZ / hertz);
}

void AIL_set_timer_divisor(TimerHandle timer, std::uint32_t pit_divisor) {
    // The interval timer chip reads a divisor of 0 as 65536, its slowest rate.
    if (pit_divisor == 0 || pit_divisor > 65536) pit_divisor = 65536;
    set_timer_rate(timer, static_cast<std::int64_t>(std::uint64_t{pit_divisor} * 1'000'000 / PIT_HZ), pit_divisor);
}

void AIL_start_timer(TimerHandle timer) {
    {
        std::lock_guard lock(state().timer_mutex);
        Timer* t = timer_of(timer);
        // Starting a running timer leaves its deadline alone, so repeated starts cannot put off
        // the next call.
        if (!t || t->running) return;
        t->running = true;
        t->next_us = detail::now_us() + t->period_us;
    }
    ensure_timer_thread();
    state().timer_wake.notify_all();
    apply_divisor();
}

// A callback the timer thread has already begun may still be finishing when this returns.
void AIL_stop_timer(TimerHandle timer) {
    {
        std::lock_guard lock(state().timer_mutex);
        if (Timer* t = timer_of(timer)) t->running = false;
    }
    apply_divisor();
}

void AIL_release_timer_handle(TimerHandle timer) {
    {
        std::lock_guard lock(state().timer_mutex);
        if (Timer* t = timer_of(timer)) *t = Timer{};
    }
    apply_divisor();
}

// A smaller divisor means a faster timer, so the minimum over the running timers is the fastest.
// With none running it is 65536.
std::uint32_t AIL_interrupt_divisor() {
    State& s = state();
    std::lock_guard lock(s.timer_mutex);
    std::uint32_t fastest = 65536;
    for (const Timer& t : s.timers) {
        if (t.used && t.running) fastest = std::min(fastest, t.divisor);
    }
    return fastest;
}

// Returns 0 on success and 2 on failure, when *driver is set to null.
std::int32_t AIL_install_DIG_INI(DigitalDriver** driver) {
    DigitalDriver* d = AIL_install_DIG_driver_file("DIG.INI", nullptr);
    if (driver) *driver = d;
    return d ? 0 : 2;
}

// Both arguments are ignored. A second installation returns the same driver at its existing rate.
DigitalDriver* AIL_install_DIG_driver_file(const char*, const void*) {
    State& s = state();
    {
        std::lock_guard lock(s.mix_mutex);
        if (s.driver_installed) return &s.driver;
        // The preference is held to 8000..48000, so a setting of 4000 opens the device at 8000 Hz.
        s.driver.rate = std::clamp(s.preferences[DIG_OUTPUT_RATE_PREFERENCE], 8000, 48000);
    }
    Host* h = current_host();
    // The flag is set only after the device has opened; a failure leaves the driver uninstalled,
    // and the call can be repeated.
    if (!h || !h->open_audio(s.driver.rate)) return nullptr;
    std::lock_guard lock(s.mix_mutex);
    s.driver_installed = true;
    return &s.driver;
}

// Every sample handle becomes invalid here and must be allocated again after a new installation.
// The installed flag makes a repeated call do nothing, so the device is closed once.
void AIL_uninstall_DIG_driver(DigitalDriver* driver) {
    State& s = state();
    if (driver != &s.driver) return;
    {
        std::lock_guard lock(s.mix_mutex);
        if (!s.driver_installed) return;
        s.driver_installed = false;
        for (Sample& smp : s.samples) smp = Sample{};
    }
    if (Host* h = current_host()) h->close_audio();
}

// A twentieth of a second of sound, rounded up to a multiple of 64 bytes: 22050 Hz in 8-bit mono
// gives 1102, then 1152.
std::int32_t AIL_minimum_sample_buffer_size(DigitalDriver*, std::int32_t rate, std::int32_t format) {
    const std::int64_t bytes = std::int64_t{std::clamp(rate, 1, 192000)} * frame_bytes(format & 3) / 20;
    return static_cast<std::int32_t>(std::max<std::int64_t>((bytes + 63) & ~std::int64_t{63}, 64));
}

Sample* AIL_allocate_sample_handle(DigitalDriver* driver) {
    State& s = state();
    std::lock_guard lock(s.mix_mutex);
    if (driver != &s.driver || !s.driver_installed) return nullptr;
    for (Sample& smp : s.samples) {
        if (!smp.allocated) {
            // Set before the reset, which keeps this flag and derives the SMP_DONE status from it.
            smp.allocated = true;
            reset_sample(smp);
            return &smp;
        }
    }
    return nullptr;
}

void AIL_release_sample_handle(Sample* sample) {
    std::lock_guard lock(state().mix_mutex);
    if (!valid(sample)) return;
    *sample = Sample{};
}

void AIL_init_sample(Sample* sample) {
    std::lock_guard lock(state().mix_mutex);
    if (valid(sample)) reset_sample(*sample);
}

// Walks the chunks of a WAV image and points the sample at its data, so the image must outlive the
// playing. With a 16-byte format chunk at 12, the next chunk is at 36 and its body at 44. Returns
// 1 on success and 0 otherwise.
std::int32_t AIL_set_sample_file(Sample* sample, const void* image, std::int32_t, std::uint32_t image_size) {
    std::lock_guard lock(state().mix_mutex);
    if (!valid(sample) || !image || image_size < 12) return 0;
    const auto* p = static_cast<const std::uint8_t*>(image);
    if (std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return 0;
    std::uint32_t pos = 12;
    int channels = 0, bits = 0;
    std::uint32_t rate = 0;
    bool have_format = false;
    while (pos + 8 <= image_size) {
        const std::uint32_t size = le32(p + pos + 4);
        const std::uint32_t body = pos + 8;
        // Cannot wrap below zero, as the loop condition guarantees the 8-byte chunk header fits.
        const std::uint32_t available = image_size - body;
        if (std::memcmp(p + pos, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) return 0;
            if (le16(p + body) != 1) return 0;  // PCM only
            channels = le16(p + body + 2);
            rate = le32(p + body + 4);
            bits = le16(p + body + 14);
            if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate == 0 || rate > 192000) return 0;
            have_format = true;
        } else if (std::memcmp(p + pos, "data", 4) == 0) {
            if (!have_format) return 0;
            // Reset only once the format is accepted, so a rejected image leaves the sample as it
            // was. Volume, pan and user data return to their defaults, so set them after this
            // call.
            reset_sample(*sample);
            sample->format = (bits == 16 ? 1 : 0) | (channels == 2 ? 2 : 0);
            // WAV stores 16-bit values signed and 8-bit values unsigned.
            sample->flags = bits == 16 ? DIG_PCM_SIGN : 0;
            sample->rate = static_cast<std::int32_t>(rate);
            sample->data = p + body;
            sample->length = std::min(size, available);  // a cut file plays what it holds
            return 1;
        }
        if (size > available) return 0;
        // Chunks are padded to an even length: a body of 5 bytes is followed by one filler byte.
        pos = body + size + (size & 1);
    }
    return 0;
}

// Only sets the source and rewinds; AIL_start_sample begins the playing. A null start gives length
// 0.
void AIL_set_sample_address(Sample* sample, const void* start, std::uint32_t length) {
    std::lock_guard lock(state().mix_mutex);
    if (!valid(sample)) return;
    sample->data = static_cast<const std::uint8_t*>(start);
    sample->length = start ? length : 0;
    sample->streaming = false;
    sample->position = 0;
}

void AIL_set_sample_type(Sample* sample, std::int32_t format, std::uint32_t flags) {
    std::lock_guard lock(state().mix_mutex);
    if (!valid(sample)) return;
    sample->format = format & 3;
    sample->flags = flags;
}

void AIL_set_sample_playback_rate(Sample* sample, std::int32_t rate) {
    std::lock_guard lock(state().mix_mutex);
    if (valid(sample) && rate > 0) sample->rate = std::min(rate, 192000);
}

void AIL_set_sample_volume(Sample* sample, std::int32_t volume) {
    std::lock_guard lock(state().mix_mutex);
    if (valid(sample)) sample->volume = std::clamp(volume, 0, 127);
}

void AIL_set_sample_pan(Sample* sample, std::int32_t pan) {
    std::lock_guard lock(state().mix_mutex);
    if (valid(sample)) sample->pan = std::clamp(pan, 0, 127);
}

void AIL_set_sample_user_data(Sample* sample, std::uint32_t index, std::int32_t value) {
    std::lock_guard lock(state().mix_mutex);
    if (valid(sample) && index < 8) sample->user[index] = value;
}

std::int32_t AIL_sample_user_data(Sample* sample, std::uint32_t index) {
    std::lock_guard lock(state().mix_mutex);
    return (valid(sample) && index < 8) ? sample->user[index] : 0;
}

std::int32_t AIL_sample_volume(Sample* sample) {
    std::lock_guard lock(state().mix_mutex);
    return valid(sample) ? sample->volume : 0;
}

std::int32_t AIL_sample_pan(Sample* sample) {
    std::lock_guard lock(state().mix_mutex);
    return valid(sample) ? sample->pan : 0;
}

std::int32_t AIL_sample_playback_rate(Sample* sample) {
    std::lock_guard lock(state().mix_mutex);
    return valid(sample) ? sample->rate : 0;
}

// Rewinds and plays from the beginning. With no data or no queued half the status is left as it
// is.
void AIL_start_sample(Sample* sample) {
    std::lock_guard lock(state().mix_mutex);
    if (!valid(sample)) return;
    sample->position = 0;
    if (sample->streaming ? sample->queued > 0 : sample->data != nullptr) sample->status = SMP_PLAYING;
}

// Keeps the position and the queued halves, so AIL_resume_sample goes on from the same frame;
// AIL_end_sample discards both.
void AIL_stop_sample(Sample* sample) {
    std::lock_guard lock(state().mix_mutex);
    if (valid(sample) && sample->status == SMP_PLAYING) sample->status = SMP_STOPPED;
}

void AIL_resume_sample(Sample* sample) {
    std::lock_guard lock(state().mix_mutex);
    if (valid(sample) && sample->status == SMP_STOPPED) sample->status = SMP_PLAYING;
}

void AIL_end_sample(Sample* sample) {
    std::lock_guard lock(state().mix_mutex);
    if (!valid(sample)) return;
    sample->status = SMP_DONE;
    sample->position = 0;
    sample->half[0] = sample->half[1] = Sample::Half{};
    sample->queue[0] = sample->queue[1] = -1;
    sample->queued = 0;
    // After an end the double buffer begins again with half 0.
    sample->next_load = 0;
    sample->streaming = false;
}

std::uint32_t AIL_sample_status(Sample* sample) {
    std::lock_guard lock(state().mix_mutex);
    return valid(sample) ? sample->status : SMP_FREE;
}

// Gives the half to load next, or -1 while it is still queued. With both halves loaded it returns
// -1 until half 0 has been played, then 0.
std::int32_t AIL_sample_buffer_ready(Sample* sample) {
    std::lock_guard lock(state().mix_mutex);
    if (!valid(sample)) return -1;
    return sample->half[sample->next_load].queued ? -1 : sample->next_load;
}

// Queues one half and, unless the sample is paused, sets it playing without a call to
// AIL_start_sample.
void AIL_load_sample_buffer(Sample* sample, std::uint32_t buffer, const void* data, std::uint32_t bytes) {
    std::lock_guard lock(state().mix_mutex);
    if (!valid(sample) || buffer > 1 || !data || bytes == 0) return;
    if (sample->half[buffer].queued) return;  // still playing: the caller asked out of turn
    if (!sample->streaming) {
        sample->streaming = true;
        sample->position = 0;
        sample->queued = 0;
    }
    sample->half[buffer] = Sample::Half{static_cast<const std::uint8_t*>(data), bytes, true};
    // There is room for this entry: with both halves queued, the test above has already returned.
    sample->queue[sample->queued++] = static_cast<int>(buffer);
    sample->next_load = static_cast<int>(buffer ^ 1);
    // A stopped sample stays paused and only gains data. One that has ended, because the halves
    // came too late for instance, starts again from the new half.
    if (sample->status != SMP_PLAYING && sample->status != SMP_STOPPED) {
        if (sample->queued == 1) sample->position = 0;
        sample->status = SMP_PLAYING;
    }
}

}  // namespace vlm2::platform
