// The audio tracks of a video: their sizes, each frame's audio moved into
// the rings, the pictures paced and skipped by the timing track, sound off
// and on, volume and pan, the attachment and its timer clock, and the
// sound played through the sound library on the headless host.
#include "video/video_audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "platform/dos.h"
#include "platform/host/headless/headless_host.h"
#include "support/scratch_dir.h"
#include "video/video_audio_data.h"
#include "video/video_playback.h"
#include "video_container.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;

// An output that opens every track, plays nothing by itself and reports
// the play position it is told.
class FakeOutput final : public VideoAudioOutput {
public:
    bool open(VideoAudioTrack&, uint32_t) override { return accept; }
    void reset(VideoAudioTrack&) override { ++resets; }
    bool resume(VideoAudioTrack&) override { return resume_ok; }
    uint64_t play_position(VideoAudioTrack& t) override { return follow ? t.bytes_written : position; }
    void set_volume_pan(VideoAudioTrack& t, uint32_t volume, uint32_t pan) override { last = {t.index, volume, pan}; }
    bool accept = true;
    bool resume_ok = true;
    bool follow = false;  // everything written has been played
    uint64_t position = 0;
    int resets = 0;
    struct Call {
        int track;
        uint32_t volume, pan;
        bool operator==(const Call&) const = default;
    } last{-1, 0, 0};
};

// A clock the test moves.
class StepClock final : public VideoClock {
public:
    uint32_t now_ms() override { return now; }
    uint32_t now = 1000;
};

// One track of sound at 15 frames a second (frames pictures of 16 x 16).
VideoSource sound_video(uint32_t frames, uint32_t rate, bool stereo, bool sixteen, bool compressed,
                        std::size_t sample_bytes, uint32_t lead = 0) {
    VideoSource s;
    s.width = 16;
    s.height = 16;
    s.frame_rate = -6667;
    for (uint32_t f = 0; f < frames; ++f) {
        s.frames.push_back(std::vector<uint8_t>(256, static_cast<uint8_t>(f)));
        VideoPalette p{};
        p[3] = static_cast<uint8_t>(f % 64);
        s.palettes.push_back(p);
    }
    VideoTrackSource t;
    t.rate = rate;
    t.stereo = stereo;
    t.sixteen_bit = sixteen;
    t.compressed = compressed;
    t.samples.resize(sample_bytes);
    for (std::size_t i = 0; i < sample_bytes; ++i) t.samples[i] = static_cast<uint8_t>(i * 37 / 5 + (i >> 7));
    s.tracks.push_back(t);
    s.audio_lead_frames = lead;
    return s;
}

class VideoAudio : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = scratch_.path();
        platform::start_headless(root_);
        platform::dos_map_drive(3, root_);
        platform::dos_set_current_drive(3);
        reset_video_audio();
    }
    void TearDown() override {
        reset_video_audio();
        platform::remove_host();
    }
    // Writes the video as NAME in the test's directory.
    void write(const VideoSource& s, const std::string& name = "v.smk") {
        std::vector<uint8_t> file;
        std::string error;
        ASSERT_TRUE(write_smk2(s, file, error)) << error;
        std::ofstream out(root_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    std::unique_ptr<VideoHandle> open(const std::string& name = "v.smk") {
        return video_open(name, VIDEO_OPEN_GAME, -1);
    }
    test::ScratchDir scratch_{"video-audio"};
    fs::path root_;
};

class VideoAudioFake : public VideoAudio {
protected:
    FakeOutput output_;
    StepClock clock_;
    ScopedSeam<VideoAudioOutput> output_seam_{video_audio_output_seam, output_};
    ScopedSeam<VideoClock> clock_seam_{video_clock_seam, clock_};
};

TEST_F(VideoAudioFake, TracksAreSizedFromTheirRateAndTheFrameRate) {
    struct Case {
        const char* name;
        uint32_t rate;
        bool stereo, sixteen;
        uint32_t byte_rate, per_frame, ring;
    };
    const Case cases[] = {
        {"22,050 Hz 8-bit mono", 22050, false, false, 22050, 1470, 28672},
        {"11,025 Hz 8-bit mono", 11025, false, false, 11025, 735, 16384},
        {"22,050 Hz 16-bit stereo", 22050, true, true, 88200, 5880, 102400},
        {"4,000 Hz 8-bit mono: at least 8,192", 4000, false, false, 4000, 266, 8192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(sound_video(3, c.rate, c.stereo, c.sixteen, false, c.byte_rate));
        auto h = open();
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(h->timing_track, 0);
        EXPECT_NE(h->flags & VIDEO_OPEN_TRACK_0, 0u);
        const VideoAudioTrack& t = *h->tracks[0];
        EXPECT_EQ(t.byte_rate, c.byte_rate);
        EXPECT_EQ(t.bytes_per_frame_128 / 128, c.per_frame);
        EXPECT_EQ(t.ring_size, c.ring);
        EXPECT_EQ(t.skip_threshold_128 / 128, c.byte_rate / 2);
        EXPECT_EQ(video_open_track_count(), 1);
        video_close(std::move(h));
        EXPECT_EQ(video_open_track_count(), 0);
    }
    // An output that refuses: the video opens without the track.
    output_.accept = false;
    auto h = open();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->timing_track, -1);
    EXPECT_EQ(h->flags & VIDEO_OPEN_TRACKS, 0u);
    video_close(std::move(h));
}

// Every frame's audio lands in the ring as the source has it, raw or
// compressed, wrapping at the ring's end with the next byte of the chunk.
TEST_F(VideoAudioFake, EachFramesAudioGoesIntoTheRingInOrder) {
    struct Case {
        const char* name;
        bool stereo, sixteen, compressed;
    };
    for (const Case c :
         {Case{"raw 8-bit mono", false, false, false}, Case{"compressed 8-bit mono", false, false, true},
          Case{"compressed 16-bit stereo", true, true, true}, Case{"raw 16-bit mono", false, true, false}}) {
        SCOPED_TRACE(c.name);
        const VideoSource source = sound_video(40, 11025, c.stereo, c.sixteen, c.compressed, 11024 * 2, 2);
        const std::size_t bytes = source.tracks[0].samples.size();
        write(source);
        auto h = open();
        ASSERT_NE(h, nullptr);
        VideoAudioTrack& t = *h->tracks[0];
        std::vector<uint8_t> out;
        for (uint32_t f = 0; f < h->header.frame_count; ++f) {
            video_decode_frame(h.get());
            // Take what the ring holds, 1,000 bytes at a time, so the ring's
            // end is crossed mid-chunk.
            while (t.held >= 1000 || (t.held > 0 && f + 1 == h->header.frame_count)) {
                std::vector<uint8_t> piece(std::min<uint32_t>(t.held, 1000));
                ring_copy_out(t, piece.data(), static_cast<uint32_t>(piece.size()));
                out.insert(out.end(), piece.begin(), piece.end());
            }
            if (f + 1 < h->header.frame_count) video_next_frame(h.get());
        }
        EXPECT_EQ(t.overflows, 0u);
        EXPECT_EQ(t.bytes_written, bytes);
        ASSERT_EQ(out.size(), bytes);
        EXPECT_TRUE(out == source.tracks[0].samples);
        // The sound ended before the pictures: the frame position stops at
        // it (at the whole 4-byte groups the output plays).
        EXPECT_EQ(t.frame_position_128 / 128, t.bytes_written & ~uint64_t{3});
        EXPECT_EQ(t.no_audio, 1);
        video_close(std::move(h));
    }
}

TEST_F(VideoAudioFake, AFullRingCutsTheChunkToWholeSamples) {
    // 16-bit stereo: 4-byte samples; nothing drains the 102,400-byte ring.
    write(sound_video(30, 22050, true, true, false, 88200 * 2));
    auto h = open();
    ASSERT_NE(h, nullptr);
    VideoAudioTrack& t = *h->tracks[0];
    for (int f = 0; f < 25; ++f) {
        video_decode_frame(h.get());
        video_next_frame(h.get());
    }
    EXPECT_GT(t.overflows, 0u);
    EXPECT_LE(t.held, t.ring_size);
    EXPECT_EQ(t.held % 4, 0u);
    EXPECT_EQ(t.bytes_written, t.held);
    video_close(std::move(h));
}

TEST_F(VideoAudioFake, TheTimingTrackPacesAndSkipsThePictures) {
    write(sound_video(20, 22050, false, false, false, 22050 * 2, 1));
    auto h = open();
    ASSERT_NE(h, nullptr);
    VideoAudioTrack& t = *h->tracks[0];
    // Frame 0 carries two frames of sound: the pictures wait for one.
    output_.position = 0;
    EXPECT_EQ(video_decode_frame(h.get()), 0);
    EXPECT_EQ(h->wait_for_audio, 1);
    EXPECT_EQ(t.frame_position_128 / 128, 1470u);
    EXPECT_EQ(video_wait(h.get()), 1);
    output_.position = 1469;
    EXPECT_EQ(video_wait(h.get()), 1);
    output_.position = 1470;
    EXPECT_EQ(video_wait(h.get()), 0);
    EXPECT_EQ(h->wait_for_audio, 0);
    EXPECT_EQ(video_wait(h.get()), 0);
    // Half a second behind the sound: the picture is skipped, the sound goes on.
    video_next_frame(h.get());
    // (the frame's feed moves the threshold on by a frame)
    output_.position = (t.skip_threshold_128 + t.bytes_per_frame_128) / 128;
    const std::vector<uint8_t> before = t.ring;
    std::vector<uint8_t> buffer(16 * 16, 0xAA);
    ASSERT_EQ(video_set_output_buffer(h.get(), 0, 0, 16, 16, buffer.data(), false), 1);
    EXPECT_EQ(video_decode_frame(h.get()), 1);
    EXPECT_EQ(buffer, std::vector<uint8_t>(256, 0xAA));
    VideoSummary summary{};
    video_get_summary(h.get(), &summary);
    EXPECT_EQ(summary.frames_decoded, 2u);
    EXPECT_EQ(summary.frames_skipped, 1u);
    EXPECT_EQ(h->wait_for_audio, 0);
    EXPECT_EQ(video_wait(h.get()), 0);
    EXPECT_EQ(t.bytes_written, 1470u * 3);
    video_close(std::move(h));

    // With sound off nothing is paced by it: every wait is due.
    auto paused = open();
    ASSERT_NE(paused, nullptr);
    ASSERT_EQ(video_sound_on_off(paused.get(), 0), 1);
    output_.position = 0;
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(video_decode_frame(paused.get()), 0);
        EXPECT_EQ(video_wait(paused.get()), 0);
        video_next_frame(paused.get());
    }
    EXPECT_EQ(paused->tracks[0]->bytes_written, 0u);
    video_close(std::move(paused));
}

TEST_F(VideoAudioFake, SoundOnAgainAddsSilenceUpToThePrefillTargetAfterTheFirstFrame) {
    // Frame 0 carries four frames' sound more: the largest chunk is five frames' worth.
    write(sound_video(10, 22050, false, false, false, 22050, 4));
    auto h = open();
    ASSERT_NE(h, nullptr);
    VideoAudioTrack& t = *h->tracks[0];
    EXPECT_EQ(t.prefill_target, static_cast<int64_t>(h->header.largest_chunk[0]) - 1470);
    // Off and on at frame 0: no silence.
    ASSERT_EQ(video_sound_on_off(h.get(), 0), 1);
    ASSERT_EQ(video_sound_on_off(h.get(), 1), 1);
    EXPECT_EQ(t.held, 0u);
    EXPECT_EQ(t.bytes_written, 0u);
    // Later: the ring is emptied and refilled with silence to the target.
    video_decode_frame(h.get());
    video_next_frame(h.get());
    video_decode_frame(h.get());
    output_.position = 0;
    const int resets = output_.resets;
    ASSERT_EQ(video_sound_on_off(h.get(), 0), 1);
    EXPECT_EQ(output_.resets, resets + 1);
    EXPECT_EQ(t.held, 0u);
    EXPECT_EQ(t.bytes_written, 0u);
    ASSERT_EQ(video_sound_on_off(h.get(), 0), 1);  // already off: nothing
    EXPECT_EQ(output_.resets, resets + 1);
    ASSERT_EQ(video_sound_on_off(h.get(), 1), 1);
    EXPECT_EQ(t.held, static_cast<uint32_t>(t.prefill_target) & ~3u);
    EXPECT_EQ(t.bytes_written, t.held);
    std::vector<uint8_t> silence(t.held);
    ring_copy_out(t, silence.data(), t.held);
    EXPECT_EQ(silence, std::vector<uint8_t>(silence.size(), 0x80));
    EXPECT_EQ(t.frame_position_128, 0u);
    // A resume that fails ends the call with 0.
    ASSERT_EQ(video_sound_on_off(h.get(), 0), 1);
    output_.resume_ok = false;
    EXPECT_EQ(video_sound_on_off(h.get(), 1), 0);
    EXPECT_EQ(video_sound_on_off(nullptr, 1), 0);
    video_close(std::move(h));
}

TEST_F(VideoAudioFake, VolumeAndPanReachTheSelectedTracks) {
    struct Case {
        uint32_t value;
        int32_t volume, pan;
    };
    for (const Case c : {Case{0, 0, 0}, Case{0x4000, 64, 32}, Case{0x8000, 127, 64}, Case{0x10000, 127, 127},
                         Case{0x20000, 127, 127}}) {
        EXPECT_EQ(library_volume(c.value), c.volume) << c.value;
        EXPECT_EQ(library_pan(c.value), c.pan) << c.value;
    }
    write(sound_video(3, 22050, false, false, false, 22050));
    auto h = open();
    ASSERT_NE(h, nullptr);
    video_set_volume_pan(h.get(), VIDEO_OPEN_TRACK_0, 0x30000, 0x8000);
    EXPECT_EQ(output_.last, (FakeOutput::Call{0, 0x10000, 0x8000}));
    output_.last = {-1, 0, 0};
    video_set_volume_pan(h.get(), VIDEO_OPEN_TRACK_0 << 1, 0, 0);  // a track that is not open
    EXPECT_EQ(output_.last.track, -1);
    EXPECT_EQ(video_has_audio(h.get(), VIDEO_OPEN_TRACK_0), 1);
    EXPECT_EQ(video_has_audio(h.get(), VIDEO_OPEN_TRACK_0 << 3), 0);
    video_close(std::move(h));
}

TEST_F(VideoAudioFake, TheCurrentFramesAudioCanBeCopiedOut) {
    const VideoSource source = sound_video(5, 11025, false, false, true, 11025);
    write(source);
    auto h = open();
    ASSERT_NE(h, nullptr);
    std::vector<uint8_t> out(100'000);
    const int32_t n = video_get_audio(h.get(), out.data(), static_cast<uint32_t>(out.size()), VIDEO_OPEN_TRACKS);
    ASSERT_GT(n, 0);
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + n, source.tracks[0].samples.begin()));
    // A buffer shorter than the chunk bounds the copy.
    std::vector<uint8_t> small(10, 0xEE);
    EXPECT_EQ(video_get_audio(h.get(), small.data(), 8, VIDEO_OPEN_TRACK_0), 8);
    EXPECT_EQ(small[8], 0xEE);
    video_close(std::move(h));
}

// The rewind at frame 0 empties the tracks only when this video holds
// every open track.
TEST_F(VideoAudioFake, ALoopRewindsTheSoundOfTheOnlyVideoPlaying) {
    write(sound_video(4, 22050, false, false, false, 22050));
    write(sound_video(4, 22050, false, false, false, 22050), "w.smk");
    for (bool other_open : {false, true}) {
        SCOPED_TRACE(other_open ? "another video plays sound" : "alone");
        auto h = open();
        std::unique_ptr<VideoHandle> other = other_open ? open("w.smk") : nullptr;
        ASSERT_NE(h, nullptr);
        const int resets = output_.resets;
        for (int f = 0; f < 4; ++f) {
            video_decode_frame(h.get());
            video_next_frame(h.get());
        }
        EXPECT_EQ(h->frame, 0u);
        EXPECT_EQ(output_.resets - resets, other_open ? 0 : 1);
        EXPECT_EQ(h->tracks[0]->bytes_written == 0, !other_open);
        video_close(std::move(other));
        video_close(std::move(h));
    }
}

TEST_F(VideoAudio, TheAttachTakesTheLibrarysTimerAsTheClockOnce) {
    for (uint32_t rate : {0u, 100u, 200u, 500u}) {
        reset_video_audio();
        ASSERT_EQ(video_attach_audio(nullptr, rate), 1);
        EXPECT_EQ(timer_clock_rate(), std::max(rate, 200u));
        EXPECT_EQ(video_attach_audio(nullptr, rate), 0);
    }
    // Once a video was opened the clock is taken.
    reset_video_audio();
    video_clock_start();
    video_clock_stop();
    EXPECT_EQ(video_attach_audio(nullptr, 0), 0);

    // The timer clock follows the host's time and never goes back, read
    // at any moment between ticks.
    reset_video_audio();
    ASSERT_EQ(video_attach_audio(nullptr, 0), 1);
    video_clock_start();
    const int64_t start_us = platform::current_host()->now_us();
    const uint32_t first = video_clock();
    uint32_t last = first;
    for (int i = 0; i < 20'000; ++i) {
        const uint32_t now = video_clock();
        ASSERT_GE(now, last) << i;
        last = now;
    }
    const int64_t passed_ms = (platform::current_host()->now_us() - start_us) / 1000;
    EXPECT_NEAR(static_cast<double>(last - first), static_cast<double>(passed_ms), 12.0);
    EXPECT_GT(passed_ms, 1000);
    video_clock_stop();
}

// Through the sound library on the headless host: the mix is the track's
// samples, and the pictures come when their sound has played.
TEST_F(VideoAudio, TheLibraryPlaysTheTrackAndPacesThePictures) {
    auto* host = dynamic_cast<platform::HeadlessHost*>(platform::current_host());
    ASSERT_NE(host, nullptr);
    platform::DigitalDriver* driver = nullptr;
    platform::AIL_set_preference(1, 22050);
    ASSERT_EQ(platform::AIL_install_DIG_INI(&driver), 0);
    ASSERT_EQ(video_attach_audio(driver, 0), 1);
    const VideoSource source = sound_video(45, 22050, false, false, true, 22050 * 3 - 1470 * 4, 4);
    write(source);
    auto h = open();
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->timing_track, 0);
    host->clear_audio();
    const uint32_t start = video_clock();
    std::vector<uint32_t> due;
    for (uint32_t f = 0; f < h->header.frame_count; ++f) {
        video_decode_frame(h.get());
        if (f + 1 < h->header.frame_count) video_next_frame(h.get());
        for (int i = 0; video_wait(h.get()) && i < 1'000'000; ++i) {
        }
        due.push_back(video_clock() - start);
    }
    // Each picture came when its frame's sound had played: 66.7 ms apart on average.
    const double average = static_cast<double>(due[40] - due[10]) / 30;
    EXPECT_NEAR(average, 66.67, 2.0);
    // The mix, from its first sound, is the track's samples as 16-bit values.
    const std::vector<int16_t>& mixed = host->audio();
    std::size_t at = 0;
    while (at < mixed.size() && mixed[at] == 0) ++at;
    const std::vector<uint8_t>& samples = source.tracks[0].samples;
    std::size_t first = 0;
    while (first < samples.size() && samples[first] == 0x80) ++first;
    ASSERT_LT(at, mixed.size());
    const std::size_t played = std::min(mixed.size() - at, samples.size() - first);
    EXPECT_GT(played, 22050u * 2);
    for (std::size_t i = 0; i < played - 2000; ++i)
        ASSERT_EQ(mixed[at + i], (samples[first + i] - 128) * 256) << "sample " << i;
    video_set_volume_pan(h.get(), VIDEO_OPEN_TRACK_0, 0x4000, 0);
    EXPECT_EQ(platform::AIL_sample_volume(h->tracks[0]->sample), 64);
    EXPECT_EQ(platform::AIL_sample_pan(h->tracks[0]->sample), 0);
    video_close(std::move(h));
}

}  // namespace
}  // namespace vlm2
