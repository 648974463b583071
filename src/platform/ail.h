// The sound library the game calls (the Audio Interface Library's calls, by
// their names): start-up and shutdown, preferences, timers, the digital
// driver, and sample handles that play a whole WAV image or a stream of
// double buffers. Our own code mixes every playing sample at the device rate
// (mono, 16-bit) and hands the mix to the host's audio device.
//
// Threads: the device pulls the mix on its own thread; sample calls are
// safe from the game's thread at any time. Timer callbacks run on a timer
// thread (real hosts) or inside the clock reads that move virtual time on
// (headless), and may only set flags or count.
#pragma once

#include <cstdint>

namespace vlm2::platform {

struct DigitalDriver;  // the installed digital driver
struct Sample;         // a sample handle

using TimerHandle = std::int32_t;
inline constexpr TimerHandle NO_TIMER = -1;
using TimerCallback = void (*)(std::uint32_t user);

// Sample status values.
inline constexpr std::uint32_t SMP_FREE = 0x0001;  // not allocated
inline constexpr std::uint32_t SMP_DONE = 0x0002;  // everything queued has been played
inline constexpr std::uint32_t SMP_PLAYING = 0x0004;
inline constexpr std::uint32_t SMP_STOPPED = 0x0008;  // paused by AIL_stop_sample

// Sample formats and flags of AIL_set_sample_type and AIL_minimum_sample_buffer_size.
inline constexpr std::int32_t DIG_F_MONO_8 = 0;
inline constexpr std::int32_t DIG_F_MONO_16 = 1;
inline constexpr std::int32_t DIG_F_STEREO_8 = 2;
inline constexpr std::int32_t DIG_F_STEREO_16 = 3;
inline constexpr std::uint32_t DIG_PCM_SIGN = 0x0001;  // samples are signed (else unsigned)

// Preferences the game sets. Number 1 is the output rate in Hz (8000..48000,
// taken when the driver is installed); the others are kept and reported
// back but change nothing here.
inline constexpr std::uint32_t DIG_OUTPUT_RATE_PREFERENCE = 1;
inline constexpr int AIL_PREFERENCES = 32;

inline constexpr int AIL_MAX_SAMPLES = 16;
inline constexpr int AIL_MAX_TIMERS = 16;

void AIL_startup();
// Ends every sample, releases every timer and uninstalls the driver.
void AIL_shutdown();
// Returns the previous value; an unknown number changes nothing and gives -1.
std::int32_t AIL_set_preference(std::uint32_t number, std::int32_t value);
std::int32_t AIL_preference(std::uint32_t number);

// A timer handle, or NO_TIMER when all are taken. Timers start stopped.
TimerHandle AIL_register_timer(TimerCallback callback);
void AIL_set_timer_user(TimerHandle timer, std::uint32_t user);
void AIL_set_timer_period(TimerHandle timer, std::uint32_t microseconds);
void AIL_set_timer_frequency(TimerHandle timer, std::uint32_t hertz);
void AIL_set_timer_divisor(TimerHandle timer, std::uint32_t pit_divisor);
void AIL_start_timer(TimerHandle timer);
void AIL_stop_timer(TimerHandle timer);
void AIL_release_timer_handle(TimerHandle timer);
// The interval timer's divisor for the fastest running timer (65536 with none).
std::uint32_t AIL_interrupt_divisor();

// Installs the digital driver (our host's audio device; DIG.INI's content is
// not needed). 0 when installed, with *driver set; non-zero without a device.
std::int32_t AIL_install_DIG_INI(DigitalDriver** driver);
// The same driver whatever the file name; null without a device.
DigitalDriver* AIL_install_DIG_driver_file(const char* file_name, const void* io_parameters);
void AIL_uninstall_DIG_driver(DigitalDriver* driver);
// The smallest stream buffer worth loading: a twentieth of a second at the
// rate and format, in bytes, rounded up to 64.
std::int32_t AIL_minimum_sample_buffer_size(DigitalDriver* driver, std::int32_t rate, std::int32_t format);

// A sample handle, or null when all AIL_MAX_SAMPLES are taken or there is no driver.
Sample* AIL_allocate_sample_handle(DigitalDriver* driver);
void AIL_release_sample_handle(Sample* sample);
// Back to the defaults: done, 8-bit unsigned mono at the output rate,
// volume 127, pan 64, no data, no buffers, user data 0.
void AIL_init_sample(Sample* sample);
// A whole WAV image in memory (PCM 8 or 16 bit, mono or stereo): takes its
// format, rate and data. image_size bounds every read of the image (ours,
// for safety). 1 on success, 0 for an image that is not such a WAV.
std::int32_t AIL_set_sample_file(Sample* sample, const void* image, std::int32_t block, std::uint32_t image_size);
// Raw sample data to play whole (in the format set by AIL_set_sample_type).
void AIL_set_sample_address(Sample* sample, const void* start, std::uint32_t length);
void AIL_set_sample_type(Sample* sample, std::int32_t format, std::uint32_t flags);
void AIL_set_sample_playback_rate(Sample* sample, std::int32_t rate);
void AIL_set_sample_volume(Sample* sample, std::int32_t volume);  // 0..127
void AIL_set_sample_pan(Sample* sample, std::int32_t pan);        // 0..127, 64 centre (the mix is mono)
void AIL_set_sample_user_data(Sample* sample, std::uint32_t index, std::int32_t value);  // index 0..7
std::int32_t AIL_sample_user_data(Sample* sample, std::uint32_t index);
std::int32_t AIL_sample_volume(Sample* sample);
std::int32_t AIL_sample_pan(Sample* sample);
std::int32_t AIL_sample_playback_rate(Sample* sample);
// Plays the whole data from its start.
void AIL_start_sample(Sample* sample);
void AIL_stop_sample(Sample* sample);
void AIL_resume_sample(Sample* sample);
// Stops the sample and forgets its queued buffers: status done.
void AIL_end_sample(Sample* sample);
std::uint32_t AIL_sample_status(Sample* sample);

// Double-buffered playback: the half (0 or 1) that may be filled next, or -1
// while both halves are queued.
std::int32_t AIL_sample_buffer_ready(Sample* sample);
// Queues a filled half; the halves play in the order loaded, and the sample
// starts playing when a half is loaded while it is not playing. The data
// must stay untouched until the half is reported free again. 0 bytes queue nothing.
void AIL_load_sample_buffer(Sample* sample, std::uint32_t buffer, const void* data, std::uint32_t bytes);

}  // namespace vlm2::platform
