// The sound layer over the sound library's calls. The music stream is two
// buffers refilled from the open track by feed_music; effects and speech are
// whole WAV files loaded into one effect buffer, each bounded by its part.
#include "shell/dos/sound.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <new>
#include <span>
#include <string>

#include "editions/edition.h"
#include "platform/ail.h"
#include "platform/dos.h"
#include "setup/load_file.h"
#include "shell/dos/clock.h"
#include "shell/dos/keep_alive.h"
#include "shell/dos/startup.h"
#include "video/video_audio.h"

namespace vlm2 {

// Music, effects and speech run from polling: feed_music refills whichever stream buffer the
// library has finished with and marks ended effects as idle, so it has to be called regularly
// while anything plays. sound_init comes first and sets the driver, buffers and sample handles
// that the other calls test before acting; a missing piece makes them return quietly. File names
// on the disc are opened between switch_to_cd_drive and restore_start_drive. The timer is separate
// from the driver: its callback raises one flag, which wait_timer_tick polls and clears.
uint8_t sound_hardware_present = 0;

namespace {

using platform::Sample;

// busy is set when a sample starts and cleared by stop_channel or by feed_music once the sample
// has ended. A null handle means the channel can't play.
struct Channel {
    Sample* handle = nullptr;
    bool busy = false;
};

struct SoundState {
    platform::DigitalDriver* driver = nullptr;
    Sample* music = nullptr;
    // The library plays from one buffer while the other is refilled, so neither may be freed
    // before the music sample is ended.
    std::unique_ptr<uint8_t[]> stream[2];
    uint32_t stream_size = 0;
    int music_file = -1;
    // The track last asked for, recorded even when it could not start, so that restart_music can
    // try it again.
    int32_t last_track = 0;
    Channel channels[2];
    std::unique_ptr<uint8_t[]> effects;
    platform::TimerHandle timer = platform::NO_TIMER;
    bool timer_running = false;
};
SoundState s;
// Atomic because the timer callback sets it while the main program polls it.
std::atomic<bool> timer_ticked{false};

void on_timer(std::uint32_t) { timer_ticked.store(true); }

// Turns a failed allocation into null, which lets the game go on without sound. The bytes are left
// uninitialised.
std::unique_ptr<uint8_t[]> try_allocate(std::size_t n) {
    try {
        return std::make_unique_for_overwrite<uint8_t[]>(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void close_music_file() {
    if (s.music_file >= 0) platform::dos_close(s.music_file);
    s.music_file = -1;
}

// Plays the WAV image at the start of a channel's part of the effect buffer.
void start_channel(int ch, uint32_t offset, std::size_t bytes) {
    Channel& c = s.channels[ch];
    platform::AIL_init_sample(c.handle);
    // If the library refuses the image, the channel stays idle and busy remains false.
    if (!platform::AIL_set_sample_file(c.handle, s.effects.get() + offset, 0, static_cast<uint32_t>(bytes))) return;
    platform::AIL_set_sample_volume(c.handle, 100);
    platform::AIL_start_sample(c.handle);
    c.busy = true;
}

}  // namespace

void sound_init() {
    platform::AIL_startup();
    platform::AIL_set_preference(7, 0);
    platform::AIL_set_preference(1, 22050);
    platform::AIL_set_preference(8, 0);
    // Registered before the driver is tried, so the timer exists on a machine without sound too.
    // It does not run until start_timer.
    s.timer = platform::AIL_register_timer(on_timer);
    if (s.timer != platform::NO_TIMER) platform::AIL_set_timer_frequency(s.timer, 33);
    if (platform::AIL_install_DIG_INI(&s.driver) != 0) {
        // The video player still gets its clock; its soundtracks stay silent.
        video_attach_audio(nullptr, 0);
        s.driver = nullptr;
        sound_hardware_present = 0;
        return;
    }
    // The video player's clock at its default rate and the driver for its soundtracks.
    video_attach_audio(s.driver, 0);
    // At least 32000 bytes. Music plays as 8-bit mono at 22050 Hz, so a buffer of that size lasts
    // about 1.45 seconds, which is roughly how often feed_music must get its turn.
    s.stream_size =
        static_cast<uint32_t>(std::max<int32_t>(platform::AIL_minimum_sample_buffer_size(s.driver, 44100, 3), 32'000));
    s.stream[0] = try_allocate(s.stream_size);
    s.stream[1] = try_allocate(s.stream_size);
    if (!s.stream[0] || !s.stream[1]) {
        // The stream needs both buffers, so one alone is given back. The driver stays set, which
        // is how sound_shutdown knows to close the library.
        s.stream[0].reset();
        s.stream[1].reset();
        sound_hardware_present = 0;
        return;
    }
    sound_hardware_present = 1;
    s.music = platform::AIL_allocate_sample_handle(s.driver);
    s.music_file = -1;
    s.channels[0] = {};
    s.channels[1] = {};
    s.effects = try_allocate(EFFECT_BUFFER_BYTES);
    // From here on a failure costs only effects and speech; the music is already set up.
    if (!s.effects) return;
    for (Channel& c : s.channels) {
        c.handle = platform::AIL_allocate_sample_handle(s.driver);
        if (!c.handle) return;
        platform::AIL_init_sample(c.handle);
    }
}

void sound_shutdown() {
    if (sound_hardware_present && s.driver && s.music) {
        // Samples are ended before their handles and buffers go, because the library reads from
        // that memory while it plays.
        platform::AIL_end_sample(s.music);
        close_music_file();
        platform::AIL_release_sample_handle(s.music);
        s.music = nullptr;
        for (int ch = 0; ch < 2; ++ch) {
            stop_channel(ch);
            if (s.channels[ch].handle) platform::AIL_release_sample_handle(s.channels[ch].handle);
            s.channels[ch] = {};
        }
        s.effects.reset();
        s.stream[0].reset();
        s.stream[1].reset();
    }
    // Outside the block above, since the timer is registered even when no driver was installed. It
    // must be released before the library shuts down.
    if (s.timer != platform::NO_TIMER) platform::AIL_release_timer_handle(s.timer);
    s.timer = platform::NO_TIMER;
    s.timer_running = false;
    // Safe before sound_init too: the start-up's clean-up paths call it early.
    if (s.driver || sound_hardware_present) platform::AIL_shutdown();
    s.driver = nullptr;
    sound_hardware_present = 0;
}

bool start_music(int32_t track) {
    const bool same = track == s.last_track;
    // Stored ahead of the checks, so a track requested while music_on is off is the one
    // restart_music later starts.
    s.last_track = track;
    if (!sound_hardware_present || track < 0 || !s.driver || !s.music || !music_on) return false;
    // Asking for the track already open lets it play on instead of starting over.
    if (s.music_file >= 0 && same) return true;
    const char* name = music_track_file(track);
    if (!name) return false;
    platform::AIL_end_sample(s.music);
    close_music_file();
    switch_to_cd_drive();
    s.music_file = platform::dos_open(name, platform::DOS_READ);
    // Playback begins after the file's header. A failed seek closes the file, which the test below
    // then treats like a failed open, after the drive has been restored.
    if (s.music_file >= 0 && platform::dos_seek(s.music_file, MUSIC_HEADER_BYTES, platform::DOS_SEEK_SET) < 0)
        close_music_file();
    restore_start_drive();
    if (s.music_file < 0) return false;
    platform::AIL_init_sample(s.music);
    platform::AIL_set_sample_type(s.music, platform::DIG_F_MONO_8, 0);
    platform::AIL_set_sample_playback_rate(s.music, 22050);
    platform::AIL_set_sample_volume(s.music, 100);
    // Fills the first buffer at once, which starts the sound; the second is filled on a later
    // poll.
    feed_music();
    return true;
}

void restart_music() { start_music(s.last_track); }

// last_track is kept, so restart_music can resume the same track from its beginning.
void stop_music() {
    if (!sound_hardware_present || !s.driver || !s.music) return;
    platform::AIL_end_sample(s.music);
    close_music_file();
}

void fade_music() {
    if (!sound_hardware_present || !s.driver || !s.music) return;
    if (s.music_file >= 0) {
        // Eleven steps from 100 down to 0, with a delay before each. start_music sets the volume
        // back to 100 for the next track.
        for (int v = 100; v >= 0; v -= 10) {
            delay_hundredths(1);
            platform::AIL_set_sample_volume(s.music, v);
        }
    }
    platform::AIL_end_sample(s.music);
    close_music_file();
}

int feed_music() {
    if (!sound_hardware_present || !s.driver) return 0;
    // Done ahead of the music checks, so finished effects are noticed even when no track is open.
    for (Channel& c : s.channels) {
        if (c.busy && c.handle && platform::AIL_sample_status(c.handle) != platform::SMP_PLAYING) {
            platform::AIL_end_sample(c.handle);
            platform::AIL_set_sample_volume(c.handle, 0);
            c.busy = false;
        }
    }
    if (!s.music) return 0;
    if (s.music_file < 0) return 2;
    const int32_t n = platform::AIL_sample_buffer_ready(s.music);
    // Any value other than 0 or 1 means both buffers are still in use. At most one buffer is
    // filled per call.
    if (n < 0 || n > 1) return 1;
    int32_t got = platform::dos_read(s.music_file, s.stream[n].get(), s.stream_size);
    if (got <= 0) {
        // At the end of the track, reading goes on from just after the header, which makes the
        // music loop. If that read brings nothing either, the file is closed, so later polls don't
        // keep trying.
        platform::dos_seek(s.music_file, MUSIC_HEADER_BYTES, platform::DOS_SEEK_SET);
        got = platform::dos_read(s.music_file, s.stream[n].get(), s.stream_size);
        if (got <= 0) {
            close_music_file();
            return 2;
        }
    }
    // The count really read is passed on, so a short last piece plays at its own length without
    // old data behind it.
    platform::AIL_load_sample_buffer(s.music, static_cast<uint32_t>(n), s.stream[n].get(), static_cast<uint32_t>(got));
    return 1;
}

void stop_channel(int ch) {
    if (ch < 0 || ch > 1) return;
    Channel& c = s.channels[ch];
    if (c.busy && c.handle) {
        platform::AIL_end_sample(c.handle);
        platform::AIL_set_sample_volume(c.handle, 0);
        c.busy = false;
    }
}

void play_effect(int32_t effect, int ch) {
    if (ch < 0 || ch > 1 || !sound_hardware_present || !s.channels[ch].handle || !s.effects) return;
    // The new file overwrites the memory this channel plays from, so it has to be stopped before
    // loading. This also happens when effects are off or the number is out of range.
    stop_channel(ch);
    if (!effects_on || effect < 0 || effect >= EFFECT_COUNT) return;
    // Channel 0 owns the bytes below CHANNEL1_OFFSET and channel 1 the rest, so loading one leaves
    // the other playing.
    const uint32_t offset = ch == 0 ? 0 : CHANNEL1_OFFSET;
    const uint32_t room = ch == 0 ? CHANNEL1_OFFSET : EFFECT_BUFFER_BYTES - CHANNEL1_OFFSET;
    const char* name = effect_file(effect);
    if (!*name) return;
    // The loader never writes past the channel's part: a longer file is refused.
    const std::size_t bytes = load_file(name, std::span(reinterpret_cast<std::byte*>(s.effects.get() + offset), room));
    if (last_file_missing || bytes == 0) return;
    start_channel(ch, offset, bytes);
}

void play_speech(int32_t sample) {
    if (!sound_hardware_present || !s.channels[0].handle || !s.effects) return;
    // Speech is loaded from the start of the buffer up to SPEECH_LIMIT, not within channel 0's
    // part, so both channels are silenced first.
    stop_channel(0);
    stop_channel(1);
    if (!speech_on || sample < 1 || sample > SPEECH_SAMPLES) return;
    const char* name = speech_file(sample);
    switch_to_cd_drive();
    if (file_size_of(name) > static_cast<int32_t>(SPEECH_LIMIT)) {
        restore_start_drive();
        return;
    }
    const std::size_t bytes = load_file(name, std::span(reinterpret_cast<std::byte*>(s.effects.get()), SPEECH_LIMIT));
    // Taken straight after the load, so that restoring the drive can't disturb the answer.
    const bool missing = last_file_missing;
    restore_start_drive();
    if (missing || bytes == 0) return;
    start_channel(0, 0, bytes);
}

void start_timer() {
    if (s.timer != platform::NO_TIMER && !s.timer_running) {
        platform::AIL_start_timer(s.timer);
        s.timer_running = true;
    }
}

void stop_timer() {
    if (s.timer != platform::NO_TIMER && s.timer_running) {
        platform::AIL_stop_timer(s.timer);
        s.timer_running = false;
    }
}

// A tick that came before the call ends the wait at once, and several missed ticks count as one.
// Without a timer the countdown ends the wait, so the caller is never held for good.
void wait_timer_tick() {
    clock_state().countdown = 100;
    while (!timer_ticked.load() && clock_state().countdown > 0) pointer_keep_alive();
    if (!timer_ticked.load()) {
        // No tick for five seconds: the timer is started afresh.
        if (s.timer_running) stop_timer();
        start_timer();
    }
    timer_ticked.store(false);
}

SoundStatus sound_status() {
    return {s.music_file >= 0, s.last_track, {s.channels[0].busy, s.channels[1].busy}, s.timer_running, s.stream_size};
}

}  // namespace vlm2
