// The sound layer on the headless device: the music stream fed by the
// polls and looping, the effect channels, speech, the switches, the 33 Hz
// timer, and silence without a device.
#include "shell/dos/sound.h"

#include <string>

#include "platform/dos.h"
#include "shell/dos/clock.h"
#include "shell/dos/keep_alive.h"
#include "shell_fixture.h"

namespace vlm2::test {
namespace {

class SoundTest : public ShellTest {
protected:
    platform::HeadlessHost& begin(bool audio = true) {
        platform::HeadlessConfig config;
        config.audio = audio;
        platform::HeadlessHost& host = start(config);
        EXPECT_EQ(start_up(), 0);
        return host;
    }
    static bool loud(const std::vector<int16_t>& audio, std::size_t from = 0) {
        for (std::size_t i = from; i < audio.size(); ++i)
            if (audio[i] > 1000 || audio[i] < -1000) return true;
        return false;
    }
    static void keep_alive_for(int hundredths) {
        const int32_t t0 = platform::dos_time_hundredths();
        while (platform::dos_time_hundredths() - t0 < hundredths) pointer_keep_alive();
    }
    // A plain 8-bit mono 22,050 Hz WAV file of n sample bytes (a square wave).
    static std::string wav_file(uint32_t n) {
        std::string w = "RIFF";
        auto put32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) w += static_cast<char>(v >> (8 * i));
        };
        auto put16 = [&](uint16_t v) {
            w += static_cast<char>(v);
            w += static_cast<char>(v >> 8);
        };
        put32(36 + n);
        w += "WAVEfmt ";
        put32(16);
        put16(1);
        put16(1);
        put32(22050);
        put32(22050);
        put16(1);
        put16(8);
        w += "data";
        put32(n);
        for (uint32_t i = 0; i < n; ++i) w += static_cast<char>((i / 20) % 2 ? 230 : 26);
        return w;
    }
    // A music track of n sample bytes after the 44-byte header: a square wave.
    void write_track(int32_t track, int n) {
        std::string name = music_track_file(track);
        for (char& c : name)
            if (c == '\\') c = '/';
        std::string wav(44, '\0');
        for (int i = 0; i < n; ++i) wav += static_cast<char>((i / 20) % 2 ? 230 : 26);
        write_file(name, wav);
    }
};

TEST_F(SoundTest, MusicStreamsWhileThePollsFeedIt) {
    platform::HeadlessHost& host = begin();
    ASSERT_EQ(sound_hardware_present, 1);
    EXPECT_GE(sound_status().stream_buffer_bytes, 32'000u);
    host.clear_audio();
    ASSERT_TRUE(start_music(0));
    keep_alive_for(300);
    EXPECT_TRUE(loud(host.audio()));
    EXPECT_GE(host.audio().size(), static_cast<std::size_t>(host.audio_rate() * 2));
    // The same track again goes on; stopping ends the stream.
    EXPECT_TRUE(start_music(0));
    EXPECT_TRUE(sound_status().music_file_open);
    stop_music();
    EXPECT_FALSE(sound_status().music_file_open);
    EXPECT_EQ(feed_music(), 2);
}

TEST_F(SoundTest, ShortTrackLoopsFromAfterItsHeader) {
    platform::HeadlessHost& host = begin();
    write_track(0, 3000);  // an eighth of a second
    ASSERT_TRUE(start_music(0));
    keep_alive_for(200);
    EXPECT_TRUE(sound_status().music_file_open);
    // Two seconds of a looping eighth of a second: the end of the mix is still the wave.
    const std::vector<int16_t>& a = host.audio();
    ASSERT_GT(a.size(), 30'000u);
    EXPECT_TRUE(loud(a, a.size() - 5000));
    // An empty track cannot loop: the stream ends.
    stop_music();
    write_track(1, 0);
    ASSERT_TRUE(start_music(1));
    keep_alive_for(20);
    EXPECT_FALSE(sound_status().music_file_open);
}

TEST_F(SoundTest, MusicSwitchedOffRemembersTheTrack) {
    begin();
    write_track(3, 30'000);
    music_on = 0;
    EXPECT_FALSE(start_music(3));
    EXPECT_EQ(sound_status().last_track, 3);
    EXPECT_FALSE(sound_status().music_file_open);
    music_on = 1;
    restart_music();
    EXPECT_TRUE(sound_status().music_file_open);
    EXPECT_EQ(sound_status().last_track, 3);
    fade_music();
    EXPECT_FALSE(sound_status().music_file_open);
}

TEST_F(SoundTest, EffectsPlayOnTheirChannelsAndEnd) {
    platform::HeadlessHost& host = begin();
    host.clear_audio();
    play_effect(0, 0);  // HARDBALL.WAV
    play_effect(9, 1);  // CHEER.WAV
    EXPECT_TRUE(sound_status().channel_busy[0]);
    EXPECT_TRUE(sound_status().channel_busy[1]);
    keep_alive_for(20);
    EXPECT_TRUE(loud(host.audio()));
    // An empty entry plays nothing and stops what the channel played.
    play_effect(4, 1);
    EXPECT_FALSE(sound_status().channel_busy[1]);
    // A missing file plays nothing.
    play_effect(1, 1);  // NORMBALL.WAV is not in this game directory
    EXPECT_FALSE(sound_status().channel_busy[1]);
    // A finished effect is noticed at a later feed.
    keep_alive_for(1000);
    EXPECT_FALSE(sound_status().channel_busy[0]);
    // With effects off nothing starts.
    effects_on = 0;
    play_effect(0, 0);
    EXPECT_FALSE(sound_status().channel_busy[0]);
    effects_on = 1;
}

TEST_F(SoundTest, EffectTooBigForItsChannelIsRefused) {
    begin();
    write_file("cheer.wav", wav_file(230'000));
    play_effect(9, 1);  // 220,000 bytes of room on channel 1
    EXPECT_FALSE(sound_status().channel_busy[1]);
    play_effect(9, 0);  // 290,000 on channel 0
    EXPECT_TRUE(sound_status().channel_busy[0]);
}

TEST_F(SoundTest, SpeechStopsBothChannelsEvenWhenOff) {
    begin();
    EXPECT_STREQ(speech_file(1), "SPEECH_E\\A\\A1.WAV");
    EXPECT_STREQ(speech_file(114), "SPEECH_E\\D\\D84.WAV");
    EXPECT_STREQ(speech_file(155), "SPEECH_E\\F2\\F1.WAV");
    EXPECT_STREQ(speech_file(198), "SPEECH_E\\F5\\F11.WAV");
    EXPECT_STREQ(speech_file(199), "");
    play_effect(0, 0);
    play_effect(9, 1);
    speech_on = 0;
    play_speech(1);
    EXPECT_FALSE(sound_status().channel_busy[0]);
    EXPECT_FALSE(sound_status().channel_busy[1]);
    speech_on = 1;
    play_speech(1);
    EXPECT_TRUE(sound_status().channel_busy[0]);
    play_speech(2);  // not in this game directory
    EXPECT_FALSE(sound_status().channel_busy[0]);
}

TEST_F(SoundTest, TimerPacesALoopAt33Hertz) {
    begin();
    start_timer();
    EXPECT_TRUE(sound_status().timer_running);
    wait_timer_tick();
    const int32_t t0 = platform::dos_time_hundredths();
    for (int i = 0; i < 33; ++i) wait_timer_tick();
    const int32_t elapsed = platform::dos_time_hundredths() - t0;
    EXPECT_GE(elapsed, 90);
    EXPECT_LE(elapsed, 115);
    stop_timer();
    EXPECT_FALSE(sound_status().timer_running);
    // A stopped timer never ticks: the wait gives up after 100 ticks and starts it again.
    const int32_t t1 = platform::dos_time_hundredths();
    wait_timer_tick();
    EXPECT_GE(platform::dos_time_hundredths() - t1, 490);
    EXPECT_TRUE(sound_status().timer_running);
    stop_timer();
}

TEST_F(SoundTest, WithoutADeviceEverythingIsSilent) {
    platform::HeadlessHost& host = begin(false);
    EXPECT_EQ(sound_hardware_present, 0);
    EXPECT_FALSE(start_music(0));
    EXPECT_EQ(feed_music(), 0);
    play_effect(0, 0);
    play_speech(1);
    fade_music();
    stop_music();
    EXPECT_FALSE(sound_status().channel_busy[0]);
    EXPECT_FALSE(host.audio_open());
    EXPECT_TRUE(host.audio().empty());
}

}  // namespace
}  // namespace vlm2::test
