// The polls of a real-time host sleep while nothing happens: a fake clock
// host (real time as far as the layer knows, each clock read costing a
// quarter of a microsecond, a wait jumping the clock to its end) shows that
// a waiting loop sleeps instead of spinning, that a key arriving in a sleep
// is seen at once, that over a minute of polls the clock is read hundredth
// by hundredth, the countdowns keep their pace and the music, mixed by the
// device as time passes, never runs dry while the mixing wakes a sleep only
// when a buffer comes free, and that a still picture is neither given to
// the host again nor wakes a sleep, while a changed one is shown at its
// frame's moment.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/vesa.h"
#include "shell/dos/clock.h"
#include "shell/dos/input.h"
#include "shell/dos/sound.h"
#include "shell_fixture.h"

namespace vlm2::test {
namespace {

class FakeClockHost final : public platform::Host {
public:
    static constexpr std::int64_t READ_COST_NS = 250;
    static constexpr int MIX_FRAMES = 512;

    const char* name() const override { return "fake clock"; }
    bool virtual_time() const override { return false; }
    std::int64_t now_us() override {
        now_ns_ += READ_COST_NS;
        ++reads_;
        return now_ns_ / 1000;
    }
    std::int64_t time_of_day_at_start_us() const override { return 10LL * 3600 * 1'000'000; }
    void pump() override {
        mix_until(now_ns_ / 1000);
        if (key_at_us_ >= 0 && now_ns_ / 1000 >= key_at_us_) {
            platform::host_key(key_, true);
            platform::host_key(key_, false);
            key_at_us_ = -1;
        }
    }
    // The clock jumps to the deadline, or to the moment the key arrives, or
    // to a piece of audio the device pulls if the mixing wakes the wait.
    bool wait_until(std::int64_t deadline_us) override {
        const std::int64_t from = now_ns_ / 1000;
        if (deadline_us <= from) return true;
        ++sleeps_;
        woken_ = false;
        bool key = false;
        for (;;) {
            const std::int64_t now = now_ns_ / 1000;
            std::int64_t end = deadline_us;
            if (key_at_us_ >= 0 && key_at_us_ <= end) {
                end = key_at_us_;
                key = true;
            }
            const bool mixing = audio_rate_ > 0 && next_mix_us() < end;
            if (mixing) end = next_mix_us();
            now_ns_ = std::max(now, end) * 1000;
            if (!mixing) break;
            key = false;
            mix_until(end);
            if (woken_) break;
        }
        slept_us_ += now_ns_ / 1000 - from;
        return key || woken_;
    }
    void wake() override {
        woken_ = true;
        ++wakes_;
    }
    void present(const platform::DisplayFrame& frame) override {
        presents_.push_back(Present{time_us(), frame.pixels[PROBE_PIXEL], frame.first_row, frame.last_row});
    }
    bool open_audio(int rate) override {
        audio_rate_ = rate;
        mixed_frames_ = 0;
        audio_from_us_ = now_ns_ / 1000;
        return true;
    }
    void close_audio() override { audio_rate_ = 0; }

    void press_at(std::uint16_t key, std::int64_t at_us) {
        key_ = key;
        key_at_us_ = at_us;
    }
    std::int64_t time_us() const { return now_ns_ / 1000; }
    std::int64_t sleeps() const { return sleeps_; }
    std::int64_t slept_us() const { return slept_us_; }
    std::int64_t reads() const { return reads_; }
    std::int64_t wakes() const { return wakes_; }
    // When the host was given a frame, its pixel at PROBE_PIXEL and the
    // span of rows it was told had changed.
    struct Present {
        std::int64_t at_us;
        std::uint8_t probe;
        int first_row, last_row;
    };
    static constexpr int PROBE_PIXEL = 200 * 640 + 320;
    const std::vector<Present>& presents() const { return presents_; }
    const std::vector<std::int16_t>& audio() const { return audio_; }
    int audio_rate() const { return audio_rate_; }

private:
    // The device pulls MIX_FRAMES frames as soon as the time they last has passed.
    std::int64_t next_mix_us() const { return audio_from_us_ + (mixed_frames_ + MIX_FRAMES) * 1'000'000 / audio_rate_; }
    void mix_until(std::int64_t t_us) {
        while (audio_rate_ > 0 && next_mix_us() <= t_us) {
            std::int16_t out[MIX_FRAMES];
            platform::host_mix_audio(out, MIX_FRAMES);
            audio_.insert(audio_.end(), out, out + MIX_FRAMES);
            mixed_frames_ += MIX_FRAMES;
        }
    }

    std::int64_t now_ns_ = 1'000'000'000;
    std::int64_t reads_ = 0;
    std::int64_t sleeps_ = 0;
    std::int64_t wakes_ = 0;
    std::vector<Present> presents_;
    std::int64_t slept_us_ = 0;
    bool woken_ = false;
    std::uint16_t key_ = 0;
    std::int64_t key_at_us_ = -1;
    int audio_rate_ = 0;
    std::int64_t audio_from_us_ = 0;
    std::int64_t mixed_frames_ = 0;
    std::vector<std::int16_t> audio_;
};

class SleepingPollTest : public ShellTest {
protected:
    FakeClockHost& begin() {
        platform::set_game_directory(game_);
        auto host = std::make_unique<FakeClockHost>();
        FakeClockHost& ref = *host;
        platform::install_host(std::move(host));
        EXPECT_EQ(start_up(), 0);
        return ref;
    }
    // Track 0 as a square wave of n sample bytes after its 44-byte header.
    void write_square_track(int n) {
        std::string name = music_track_file(0);
        std::replace(name.begin(), name.end(), '\\', '/');
        std::string wav(44, '\0');
        for (int i = 0; i < n; ++i) wav += static_cast<char>((i / 20) % 2 ? 230 : 26);
        write_file(name, wav);
    }
};

TEST_F(SleepingPollTest, WaitingForAKeySleepsAndSeesTheKeyAtOnce) {
    FakeClockHost& host = begin();
    const std::int64_t reads_before = host.reads();
    const std::int64_t key_at = host.time_us() + 2'345'678;
    host.press_at(platform::pc_key_by_name("a"), key_at);
    int32_t code = INPUT_NONE;
    while ((code = poll_input()) == INPUT_NONE) {
    }
    EXPECT_EQ(code, 'A');
    // The key is delivered by the poll that the key woke, not a pump later.
    EXPECT_GE(host.time_us(), key_at);
    EXPECT_LT(host.time_us() - key_at, 100);
    // Spinning, 2.3 s of polls at a quarter of a microsecond a read would be
    // millions of reads; the loop slept nearly all the time instead.
    EXPECT_GT(host.sleeps(), 200);
    EXPECT_GT(host.slept_us(), 2'000'000);
    EXPECT_LT(host.reads() - reads_before, 300'000);
}

TEST_F(SleepingPollTest, AMinuteOfPollsKeepsTheClockCountdownsAndMusic) {
    write_square_track(100'000);
    FakeClockHost& host = begin();
    ASSERT_EQ(sound_hardware_present, 1);
    ASSERT_TRUE(start_music(0));
    const std::int64_t start_us = host.time_us();
    const std::size_t audio_start = host.audio().size();
    const std::int64_t wakes_before = host.wakes();
    reset_clock();
    int32_t last = platform::dos_time_hundredths();
    int32_t readings = 1;
    bool skipped = false;
    int32_t countdowns = 0;
    start_short_timer();
    while (host.time_us() - start_us < 60'000'000) {
        poll_input();
        const int32_t now = platform::dos_time_hundredths();
        if (now != last) {
            skipped = skipped || now != last + 1;
            ++readings;
            last = now;
        }
        if (!short_timer_running()) {
            ++countdowns;
            start_short_timer();
        }
    }
    // Every hundredth of the minute was read, in order.
    EXPECT_FALSE(skipped);
    EXPECT_GE(readings, 6000);
    // A short countdown is 15 ticks of 5 hundredths: 80 of them in the minute.
    EXPECT_GE(countdowns, 79);
    EXPECT_LE(countdowns, 80);
    // The device pulled a minute of audio and every piece of it was music.
    const std::vector<std::int16_t>& a = host.audio();
    ASSERT_GE(a.size() - audio_start, static_cast<std::size_t>(host.audio_rate()) * 59);
    std::size_t quiet_pieces = 0;
    for (std::size_t at = audio_start; at + FakeClockHost::MIX_FRAMES <= a.size(); at += FakeClockHost::MIX_FRAMES) {
        const auto [lo, hi] =
            std::minmax_element(a.begin() + static_cast<std::ptrdiff_t>(at),
                                a.begin() + static_cast<std::ptrdiff_t>(at + FakeClockHost::MIX_FRAMES));
        if (*hi - *lo < 1000) ++quiet_pieces;
    }
    EXPECT_EQ(quiet_pieces, 0u);
    EXPECT_GT(host.slept_us(), 50'000'000);
    // The device mixed some 2,600 pieces in the minute, but only a half of
    // the music's double buffer coming free (one every second or so) is
    // something a poll can see: the mixing woke the sleeps for those alone.
    EXPECT_GT(host.wakes() - wakes_before, 10);
    EXPECT_LT(host.wakes() - wakes_before, 150);
}

TEST_F(SleepingPollTest, AStillPictureIsCountedWithoutWakingAndAChangedOneShownOnTime) {
    FakeClockHost& host = begin();
    auto poll_for = [&](std::int64_t us) {
        const std::int64_t until = host.time_us() + us;
        while (host.time_us() < until) poll_input();
    };
    poll_for(1'000'000);
    const std::uint64_t frames_before = platform::presented_frame_count();
    const std::size_t presents_before = host.presents().size();
    const std::int64_t sleeps_before = host.sleeps();
    poll_for(10'000'000);
    // Frames keep their pace of 60 a second, but the host, which shows the
    // picture already, is given none of them, and the loop slept only to
    // the next change of a clock reading (1,000 hundredths and 182 BIOS
    // ticks in the 10 s), never to a frame's moment as well.
    const std::uint64_t frames = platform::presented_frame_count() - frames_before;
    EXPECT_GE(frames, 598u);
    EXPECT_LE(frames, 601u);
    EXPECT_EQ(host.presents().size(), presents_before);
    EXPECT_LE(host.sleeps() - sleeps_before, 1'190);

    // A pixel drawn while the loop polls reaches the host by the next
    // frame's moment, its row alone marked changed.
    poll_for(3'456);
    const std::int64_t drawn_at = host.time_us();
    ASSERT_NE(platform::vesa_video_memory()[FakeClockHost::PROBE_PIXEL], 77);
    platform::vesa_video_memory()[FakeClockHost::PROBE_PIXEL] = 77;
    poll_for(50'000);
    ASSERT_EQ(host.presents().size(), presents_before + 1);
    EXPECT_EQ(host.presents().back().probe, 77);
    EXPECT_EQ(host.presents().back().first_row, FakeClockHost::PROBE_PIXEL / 640);
    EXPECT_EQ(host.presents().back().last_row, FakeClockHost::PROBE_PIXEL / 640);
    EXPECT_GE(host.presents().back().at_us, drawn_at);
    EXPECT_LE(host.presents().back().at_us - drawn_at, platform::current_host()->present_interval_us());
}

}  // namespace
}  // namespace vlm2::test
