// The sound library: the driver on the headless device, double-buffered and
// whole-file samples mixed into the captured buffer, and the timers on
// virtual time.
#include <cstring>
#include <vector>

#include "platform/ail.h"
#include "platform/dos.h"
#include "platform/ports.h"
#include "platform/timer.h"
#include "platform_fixture.h"

namespace vlm2::platform::test {
namespace {

class SoundTest : public PlatformTest {
protected:
    DigitalDriver* install(HeadlessHost*& host, bool audio = true) {
        HeadlessConfig config;
        config.audio = audio;
        host = &start(config);
        AIL_startup();
        AIL_set_preference(7, 0);
        AIL_set_preference(DIG_OUTPUT_RATE_PREFERENCE, 22050);
        AIL_set_preference(8, 0);
        DigitalDriver* driver = nullptr;
        const std::int32_t rc = AIL_install_DIG_INI(&driver);
        EXPECT_EQ(rc == 0, audio);
        return driver;
    }
    // Moves virtual time on by n hundredths.
    static void run_hundredths(int n) {
        for (int i = 0; i < n; ++i) dos_time_hundredths();
    }
    // The mixed value an 8-bit unsigned sample byte gives at full volume.
    static std::int16_t mixed(std::uint8_t b) { return static_cast<std::int16_t>((b - 128) * 256); }
};

TEST_F(SoundTest, DoubleBufferedSamplePlaysItsHalvesInOrder) {
    HeadlessHost* host = nullptr;
    DigitalDriver* driver = install(host);
    ASSERT_NE(driver, nullptr);
    Sample* s = AIL_allocate_sample_handle(driver);
    ASSERT_NE(s, nullptr);
    AIL_init_sample(s);
    AIL_set_sample_type(s, DIG_F_MONO_8, 0);
    AIL_set_sample_playback_rate(s, 22050);
    AIL_set_sample_volume(s, 127);

    std::vector<std::uint8_t> first(1000), second(700);
    for (std::size_t i = 0; i < first.size(); ++i) first[i] = static_cast<std::uint8_t>(130 + i % 50);
    for (std::size_t i = 0; i < second.size(); ++i) second[i] = static_cast<std::uint8_t>(60 + i % 30);
    EXPECT_EQ(AIL_sample_buffer_ready(s), 0);
    host->clear_audio();
    AIL_load_sample_buffer(s, 0, first.data(), static_cast<std::uint32_t>(first.size()));
    EXPECT_EQ(AIL_sample_status(s), SMP_PLAYING);  // the first load starts it
    EXPECT_EQ(AIL_sample_buffer_ready(s), 1);
    AIL_load_sample_buffer(s, 1, second.data(), static_cast<std::uint32_t>(second.size()));
    EXPECT_LT(AIL_sample_buffer_ready(s), 0);  // both halves queued

    run_hundredths(5);  // 1102 samples: the first half and the start of the second
    EXPECT_EQ(AIL_sample_buffer_ready(s), 0);
    run_hundredths(10);
    EXPECT_EQ(AIL_sample_status(s), SMP_DONE);

    const std::vector<std::int16_t>& out = host->audio();
    ASSERT_GE(out.size(), first.size() + second.size() + 10);
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(out[i], mixed(first[i])) << i;
    for (std::size_t i = 0; i < second.size(); ++i) ASSERT_EQ(out[first.size() + i], mixed(second[i])) << i;
    EXPECT_EQ(out[first.size() + second.size()], 0);  // silence after
}

TEST_F(SoundTest, WholeWavImagePlaysOnceAtHalfVolume) {
    HeadlessHost* host = nullptr;
    DigitalDriver* driver = install(host);
    Sample* s = AIL_allocate_sample_handle(driver);
    ASSERT_NE(s, nullptr);
    // A 44-byte header and eight 8-bit samples at 22,050 Hz.
    const std::uint8_t samples[8] = {128, 192, 255, 192, 128, 64, 0, 64};
    std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F', 44, 0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
                                     ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x22, 0x56, 0,   0,   0x22, 0x56,
                                     0,   0,   1,   0,   8,  0, 'd', 'a', 't', 'a',  8,    0,   0,   0};
    wav.insert(wav.end(), samples, samples + 8);
    AIL_init_sample(s);
    ASSERT_EQ(AIL_set_sample_file(s, wav.data(), 0, static_cast<std::uint32_t>(wav.size())), 1);
    AIL_set_sample_volume(s, 127 / 2 + 1);
    host->clear_audio();
    AIL_start_sample(s);
    EXPECT_EQ(AIL_sample_status(s), SMP_PLAYING);
    run_hundredths(1);
    EXPECT_EQ(AIL_sample_status(s), SMP_DONE);
    const std::vector<std::int16_t>& out = host->audio();
    ASSERT_GE(out.size(), 9u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], mixed(samples[i]) * 64 / 127) << i;
    EXPECT_EQ(out[8], 0);

    // Images that are not PCM WAVs, or that claim more than they hold, are refused.
    std::vector<std::uint8_t> cut(wav.begin(), wav.begin() + 30);
    EXPECT_EQ(AIL_set_sample_file(s, cut.data(), 0, static_cast<std::uint32_t>(cut.size())), 0);
    std::vector<std::uint8_t> huge = wav;
    huge[16] = 0xFF;
    huge[17] = 0xFF;  // a fmt chunk longer than the file
    EXPECT_EQ(AIL_set_sample_file(s, huge.data(), 0, static_cast<std::uint32_t>(huge.size())), 0);
    std::vector<std::uint8_t> adpcm = wav;
    adpcm[20] = 2;
    EXPECT_EQ(AIL_set_sample_file(s, adpcm.data(), 0, static_cast<std::uint32_t>(adpcm.size())), 0);
    EXPECT_EQ(AIL_set_sample_file(s, wav.data(), 0, 11), 0);
}

TEST_F(SoundTest, SixteenBitStereoIsMixedToMonoAndResampled) {
    HeadlessHost* host = nullptr;
    DigitalDriver* driver = install(host);
    Sample* s = AIL_allocate_sample_handle(driver);
    const std::int16_t frames[4] = {1000, 3000, -2000, -4000};  // two stereo frames at 11,025 Hz
    AIL_init_sample(s);
    AIL_set_sample_type(s, DIG_F_STEREO_16, DIG_PCM_SIGN);
    AIL_set_sample_playback_rate(s, 11025);
    AIL_set_sample_address(s, frames, sizeof frames);
    host->clear_audio();
    AIL_start_sample(s);
    run_hundredths(1);
    const std::vector<std::int16_t>& out = host->audio();
    ASSERT_GE(out.size(), 5u);
    EXPECT_EQ(out[0], 2000);
    EXPECT_EQ(out[1], 2000);  // each frame lasts two output samples
    EXPECT_EQ(out[2], -3000);
    EXPECT_EQ(out[3], -3000);
    EXPECT_EQ(out[4], 0);
}

TEST_F(SoundTest, WithoutAnAudioDeviceTheDriverFailsAndNothingPlays) {
    HeadlessHost* host = nullptr;
    DigitalDriver* driver = install(host, false);
    EXPECT_EQ(driver, nullptr);
    EXPECT_EQ(AIL_install_DIG_driver_file("SB16.DIG", nullptr), nullptr);
    EXPECT_EQ(AIL_allocate_sample_handle(driver), nullptr);
    EXPECT_EQ(AIL_sample_status(nullptr), SMP_FREE);
    AIL_end_sample(nullptr);  // harmless
    EXPECT_FALSE(host->audio_open());
}

int g_ticks = 0;
void count_tick(std::uint32_t) { ++g_ticks; }

TEST_F(SoundTest, ThirtyThreeHertzTimerFiresThirtyThreeTimesAVirtualSecond) {
    HeadlessHost* host = nullptr;
    install(host);
    const TimerHandle t = AIL_register_timer(count_tick);
    ASSERT_NE(t, NO_TIMER);
    AIL_set_timer_frequency(t, 33);
    g_ticks = 0;
    run_hundredths(50);
    EXPECT_EQ(g_ticks, 0);  // registered timers start stopped
    AIL_start_timer(t);
    run_hundredths(100);
    EXPECT_EQ(g_ticks, 33);
    EXPECT_EQ(AIL_interrupt_divisor(), PIT_HZ / 33);
    AIL_stop_timer(t);
    run_hundredths(100);
    EXPECT_EQ(g_ticks, 33);
    EXPECT_EQ(AIL_interrupt_divisor(), 65536u);
    AIL_release_timer_handle(t);
    AIL_start_timer(t);  // a released handle does nothing
    run_hundredths(10);
    EXPECT_EQ(g_ticks, 33);
}

TEST_F(SoundTest, TimerClockReadingsFromTicksAndTheTimerChip) {
    HeadlessHost* host = nullptr;
    install(host);
    // The BIOS ticks: 18.2 a second.
    const std::uint32_t t0 = bios_tick_count();
    for (int i = 0; i < 99; ++i) dos_time_hundredths();
    const std::uint32_t t1 = bios_tick_count();
    EXPECT_GE(t1 - t0, 18u);
    EXPECT_LE(t1 - t0, 19u);
    // Channel 0 programmed for 200 Hz and read by latching, as the video clock does.
    const std::uint32_t divisor = PIT_HZ / 200;
    port_out(0x43, 0x34);
    port_out(0x40, divisor & 0xFF);
    port_out(0x40, divisor >> 8);
    port_out(0x43, 0x00);
    const std::uint16_t count = static_cast<std::uint16_t>(port_in(0x40) | (port_in(0x40) << 8));
    EXPECT_GT(count, 0);
    EXPECT_LE(count, divisor);
    // Each latch moves the virtual clock on a little, so the count runs down.
    port_out(0x43, 0x00);
    const std::uint16_t later = static_cast<std::uint16_t>(port_in(0x40) | (port_in(0x40) << 8));
    EXPECT_NE(later, count);
}

TEST_F(SoundTest, ShutdownEndsSamplesAndClosesTheDevice) {
    HeadlessHost* host = nullptr;
    DigitalDriver* driver = install(host);
    Sample* s = AIL_allocate_sample_handle(driver);
    const std::uint8_t data[4] = {200, 200, 200, 200};
    AIL_set_sample_address(s, data, 4);
    AIL_start_sample(s);
    EXPECT_EQ(AIL_minimum_sample_buffer_size(driver, 44100, DIG_F_STEREO_16) % 64, 0);
    AIL_shutdown();
    EXPECT_FALSE(host->audio_open());
    EXPECT_EQ(AIL_sample_status(s), SMP_FREE);
    // Sixteen handles at most.
    ASSERT_EQ(AIL_install_DIG_INI(&driver), 0);
    int n = 0;
    while (AIL_allocate_sample_handle(driver)) ++n;
    EXPECT_EQ(n, AIL_MAX_SAMPLES);
}

}  // namespace
}  // namespace vlm2::platform::test
