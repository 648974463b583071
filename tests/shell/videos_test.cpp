// The game's videos on the headless host: every shipped video presented
// frame by frame, centred, with the pictures and palettes the data kit drew
// at the video's rate, and its sound in the host's mix; a key or a click
// ends a video, a left release does not; a damaged file stops cleanly; the
// markers that turn videos off or take them from the hard disk.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/sound.h"
#include "shell_fixture.h"
#include "video/video_audio.h"
#include "video/video_playback.h"

namespace vlm2::test {
namespace {

namespace fs = std::filesystem;

uint64_t fnv1a(const uint8_t* data, std::size_t size, uint64_t h = 14695981039346656037ull) {
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

// A video's picture area on the screen: the decoded rows (every other one
// when interlaced or doubled).
struct Region {
    int x0 = 0, y0 = 0, width = 0, rows = 0, step = 1;
};

// The headless host, noting every presented frame: its time, the checksum
// of the region's decoded rows, of the DAC, and whether the rest is black.
class WatchingHost final : public platform::HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    struct Shown {
        int64_t at_us;
        uint64_t picture, palette;
        bool outside_black;
    };
    void present(const platform::DisplayFrame& frame) override {
        if (region.width == 0) return;
        uint64_t h = 14695981039346656037ull;
        for (int r = 0; r < region.rows; ++r)
            h = fnv1a(frame.pixels + (region.y0 + r * region.step) * 640 + region.x0,
                      static_cast<std::size_t>(region.width), h);
        bool black = true;
        for (int y = 0; y < 480 && black; y += 7)
            for (int x = 0; x < 640; x += 5) {
                const bool inside = x >= region.x0 && x < region.x0 + region.width && y >= region.y0 &&
                                    y < region.y0 + region.rows * region.step;
                if (!inside && frame.pixels[y * 640 + x] != 0) black = false;
            }
        shown.push_back({now_us(), h, fnv1a(frame.dac, 768), black});
    }
    Region region;
    std::vector<Shown> shown;
};

struct Recorded {
    std::vector<std::pair<uint64_t, uint64_t>> frames;  // picture, palette
    uint64_t track_sum = 0;
    std::size_t track_bytes = 0;
};

Recorded read_checksums(const std::string& name) {
    Recorded r;
    std::ifstream sums(built_game_directory().parent_path().parent_path() / "video-checksums" /
                       std::string(1, EDITION_LETTER) / (name + ".txt"));
    std::string word;
    while (sums >> word) {
        std::size_t index;
        std::string a, b;
        sums >> index >> a >> b;
        if (word == "frame") r.frames.push_back({std::stoull(a, nullptr, 16), std::stoull(b, nullptr, 16)});
        if (word == "track" && index == 0) {
            r.track_sum = std::stoull(a, nullptr, 16);
            r.track_bytes = std::stoull(b);
        }
    }
    return r;
}

// The video's first track as the player reads it, frame by frame.
std::vector<uint8_t> read_track(const std::string& path) {
    std::vector<uint8_t> samples;
    auto h = video_open(path, VIDEO_OPEN_GAME, -1);
    if (!h) return samples;
    std::vector<uint8_t> chunk(1 << 20);
    for (uint32_t f = 0; f < h->header.frame_count; ++f) {
        const int32_t n =
            video_get_audio(h.get(), chunk.data(), static_cast<uint32_t>(chunk.size()), VIDEO_OPEN_TRACK_0);
        if (n > 0) samples.insert(samples.end(), chunk.begin(), chunk.begin() + n);
        if (f + 1 < h->header.frame_count) video_next_frame(h.get());
    }
    video_close(std::move(h));
    return samples;
}

// What the sound library's mono 16-bit mix at 22,050 Hz makes of a track.
std::vector<int16_t> mixed_track(const std::vector<uint8_t>& s, uint32_t format) {
    const bool stereo = format & TRACK_STEREO, sixteen = format & TRACK_16BIT;
    const uint32_t rate = format & TRACK_RATE_MASK;
    const std::size_t frame = (stereo ? 2u : 1u) * (sixteen ? 2u : 1u);
    auto one = [&](std::size_t at) -> int {
        return sixteen ? static_cast<int16_t>(s[at] | s[at + 1] << 8) : (s[at] - 128) * 256;
    };
    const uint64_t step = (uint64_t{rate} << 16) / 22050;
    std::vector<int16_t> out;
    for (uint64_t pos = 0; (pos >> 16) < s.size() / frame; pos += step) {
        const std::size_t at = static_cast<std::size_t>(pos >> 16) * frame;
        out.push_back(static_cast<int16_t>(stereo ? (one(at) + one(at + frame / 2)) / 2 : one(at)));
    }
    return out;
}

class VideosTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        fs::create_directories(game_ / "anims");
        for (const char* name : NAMES) fs::copy_file(built_game_directory() / "anims" / name, game_ / "anims" / name);
    }
    WatchingHost& start_watching(const platform::HeadlessConfig& config = {}) {
        platform::set_game_directory(game_);
        auto host = std::make_unique<WatchingHost>(config);
        WatchingHost& ref = *host;
        platform::install_host(std::move(host));
        return ref;
    }
    // Starts the program's machine and plays one video; the host's record.
    WatchingHost& play(const std::string& name, const platform::HeadlessConfig& config = {}) {
        WatchingHost& host = start_watching(config);
        EXPECT_EQ(start_up(), 0);
        auto h = video_open("anims\\" + name, VIDEO_OPEN_GAME, -1);
        EXPECT_NE(h, nullptr);
        if (h) {
            const bool half = h->header.flags & (SMK2_INTERLACED | SMK2_DOUBLED);
            host.region = {static_cast<int>(640 - h->header.width) / 2, static_cast<int>(480 - h->header.height) / 2,
                           static_cast<int>(h->header.width), static_cast<int>(h->header.height) / (half ? 2 : 1),
                           half ? 2 : 1};
            video_close(std::move(h));
        }
        host.clear_audio();
        play_video(name.c_str());
        return host;
    }
    static constexpr const char* NAMES[] = {"vlm_inte.smk", "vlmsace.smk", "vlmtroph.smk", "vlmprome.smk",
                                            "vlmrele.smk"};
};

TEST_F(VideosTest, EveryVideoShowsItsFramesCentredAtItsRateWithItsSound) {
    for (const char* name : NAMES) {
        SCOPED_TRACE(name);
        const Recorded rec = read_checksums(name);
        ASSERT_FALSE(rec.frames.empty()) << "no checksums";
        WatchingHost& host = play(name);
        ASSERT_TRUE(video_display_usable);
        ASSERT_TRUE(sound_hardware_present);
        if (std::string(name) == "vlmsace.smk") {
            EXPECT_EQ(host.region.x0, 160);
            EXPECT_EQ(host.region.y0, 140);
        }
        // Each recorded frame is presented, in order, first shown at its
        // time. A picture may come back later in a video: a presentation
        // stands for the first frame at or after the last one seen that has it.
        std::map<std::pair<uint64_t, uint64_t>, std::vector<std::size_t>> indices;
        for (std::size_t f = 0; f < rec.frames.size(); ++f) indices[rec.frames[f]].push_back(f);
        std::vector<int64_t> first_shown(rec.frames.size(), -1);
        std::size_t at_frame = 0;
        for (const WatchingHost::Shown& s : host.shown) {
            const auto it = indices.find({s.picture, s.palette});
            if (it == indices.end()) continue;
            ASSERT_TRUE(s.outside_black);
            const auto next = std::lower_bound(it->second.begin(), it->second.end(), at_frame);
            ASSERT_NE(next, it->second.end()) << "a frame came back after a later one";
            at_frame = *next;
            if (first_shown[at_frame] < 0) first_shown[at_frame] = s.at_us;
        }
        for (std::size_t f = 0; f < rec.frames.size(); ++f) {
            if (f > 0 && rec.frames[f] == rec.frames[f - 1]) continue;  // the same picture goes on
            ASSERT_GE(first_shown[f], 0) << "frame " << f << " never shown";
            const double expected_ms = static_cast<double>(f) * 66.67;
            EXPECT_NEAR(static_cast<double>(first_shown[f] - first_shown[0]) / 1000, expected_ms, 40.0) << f;
        }
        // The mix is the track as the library plays it, from its first
        // sample on, until the video was closed.
        const std::vector<uint8_t> samples = read_track("anims\\" + std::string(name));
        ASSERT_EQ(samples.size(), rec.track_bytes);
        ASSERT_EQ(fnv1a(samples.data(), samples.size()), rec.track_sum);
        auto h = video_open("anims\\" + std::string(name), VIDEO_OPEN_GAME, -1);
        ASSERT_NE(h, nullptr);
        const std::vector<int16_t> expected = mixed_track(samples, h->header.track_formats[0]);
        video_close(std::move(h));
        const std::vector<int16_t>& mix = host.audio();
        std::size_t mix_first = 0, track_first = 0;
        while (mix_first < mix.size() && mix[mix_first] == 0) ++mix_first;
        while (track_first < expected.size() && expected[track_first] == 0) ++track_first;
        ASSERT_LT(mix_first, mix.size()) << "no sound";
        ASSERT_GE(mix_first, track_first);
        const std::size_t start = mix_first - track_first;
        const std::size_t compared = std::min(mix.size() - start, expected.size());
        EXPECT_GT(compared, expected.size() * 9 / 10);
        std::size_t matching = 0;
        while (matching < compared && mix[start + matching] == expected[matching]) ++matching;
        // The tail still queued when the last frame was due is cut by the end.
        EXPECT_GE(matching, compared - 8192) << "mix and track part at " << matching << " of " << compared;
        shut_down();
    }
}

TEST_F(VideosTest, AKeyOrAClickEndsAVideoALeftReleaseDoesNot) {
    struct Case {
        const char* script;
        bool ends_early;
    };
    const Case cases[] = {
        {"wait 100\nkey esc\n", true},
        {"wait 100\nkey space\n", true},
        {"wait 100\nclick left\n", true},
        {"wait 100\nclick right\n", true},
        {"press left\nwait 100\nrelease left\n", false},
    };
    const int64_t length_ms = static_cast<int64_t>(read_checksums("vlmsace.smk").frames.size() * 6667 / 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        WatchingHost& host = start_watching({.script = c.script});
        ASSERT_EQ(start_up(), 0);
        const int64_t before = host.now_us();
        const int32_t hidden = pointer_state().hide_count;
        play_video("vlmsace.smk");
        const int64_t took_ms = (host.now_us() - before) / 1000;
        if (c.ends_early) {
            EXPECT_LT(took_ms, 1500);
        } else {
            EXPECT_GT(took_ms, length_ms - 300);
        }
        // The pointer is shown again and the screen left black.
        EXPECT_EQ(pointer_state().hide_count, hidden);
        EXPECT_EQ(palette_state().display, Palette{});
        shut_down();
    }
}

// The intro ends at a key or a click whenever it comes: a tenth of a second
// in, half way and while its last frame is up. Until then it plays on (the
// frame shown last is the one due at the input), and the input ends it
// sooner than the intro's own end.
TEST_F(VideosTest, TheIntroEndsAtAKeyOrAClickAtAnyFrame) {
    const Recorded rec = read_checksums("vlm_inte.smk");
    ASSERT_GT(rec.frames.size(), 100u);
    std::map<std::pair<uint64_t, uint64_t>, std::size_t> last_index;
    for (std::size_t f = 0; f < rec.frames.size(); ++f) last_index[rec.frames[f]] = f;
    // The frame shown last before the intro ended, -1 for none of its frames.
    auto last_frame_shown = [&](const WatchingHost& host) {
        int last = -1;
        for (const WatchingHost::Shown& s : host.shown) {
            const auto it = last_index.find({s.picture, s.palette});
            if (it != last_index.end()) last = static_cast<int>(it->second);
        }
        return last;
    };
    // The whole intro, and when start-up hands over to it (script times
    // count from the host's start, in hundredths of a second).
    int64_t whole_ms = 0, start_ms = 0;
    {
        WatchingHost& host = start_watching();
        ASSERT_EQ(start_up(), 0);
        start_ms = host.now_us() / 1000;
        host.region = {0, 0, 640, 240, 2};  // 640 x 480 shown, every other row decoded
        play_video("vlm_inte.smk");
        whole_ms = host.now_us() / 1000 - start_ms;
        EXPECT_EQ(last_frame_shown(host), static_cast<int>(rec.frames.size()) - 1);
        shut_down();
    }
    const int64_t frames = static_cast<int64_t>(rec.frames.size());
    const int64_t last_frame_ms = (frames - 1) * 6667 / 100;
    for (const int64_t into_ms : {int64_t{100}, frames * 6667 / 200, last_frame_ms + 30}) {
        for (const char* input : {"key esc", "click left"}) {
            const int64_t at_cs = (start_ms + into_ms + 9) / 10;
            const std::string script = "wait " + std::to_string(at_cs) + "\n" + input + "\n";
            SCOPED_TRACE(script);
            WatchingHost& host = start_watching({.script = script});
            ASSERT_EQ(start_up(), 0);
            ASSERT_EQ(host.now_us() / 1000, start_ms);
            host.region = {0, 0, 640, 240, 2};
            play_video("vlm_inte.smk");
            const int64_t took_ms = host.now_us() / 1000 - start_ms, input_ms = at_cs * 10 - start_ms;
            EXPECT_GE(took_ms, input_ms);
            EXPECT_LT(took_ms, input_ms + 250);
            EXPECT_LT(took_ms, whole_ms);
            const int due = static_cast<int>(std::min<int64_t>(frames - 1, input_ms * 100 / 6667));
            EXPECT_NEAR(last_frame_shown(host), due, 3);
            EXPECT_EQ(palette_state().display, Palette{});
            shut_down();
        }
    }
}

TEST_F(VideosTest, ADamagedVideoStopsCleanlyAndAMissingOneIsSkipped) {
    std::ifstream in(game_ / "anims" / "vlmsace.smk", std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Smk2Header header;
    std::memcpy(&header, file.data(), sizeof header);
    const uint32_t n = header.frame_count + ((header.flags & SMK2_RING_FRAME) ? 1 : 0);
    std::vector<uint32_t> sizes(n);
    std::memcpy(sizes.data(), file.data() + sizeof header, 4 * n);
    const uint8_t* types = file.data() + sizeof header + 4 * n;
    // The first frame from 20 on that shows something new: its first audio
    // chunk claims more bytes than its frame has.
    const Recorded rec = read_checksums("vlmsace.smk");
    std::size_t cut = 20;
    while (cut < rec.frames.size() && rec.frames[cut] == rec.frames[cut - 1]) ++cut;
    ASSERT_LT(cut, rec.frames.size());
    std::size_t at = sizeof header + 5 * n + header.tree_data_size;
    for (std::size_t f = 0; f < cut; ++f) at += sizes[f];
    ASSERT_NE(types[cut] & 2, 0);
    if (types[cut] & 1) at += 4u * file[at];
    const uint32_t huge = 0x7FFFFFF0;
    std::memcpy(file.data() + at, &huge, 4);
    std::ofstream(game_ / "anims" / "bad.smk", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // And a file cut short in its frame tables.
    std::ofstream(game_ / "anims" / "short.smk", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), 150);

    WatchingHost& host = start_watching();
    ASSERT_EQ(start_up(), 0);
    const int32_t hidden = pointer_state().hide_count;
    host.region = {160, 140, 320, 200, 1};
    const int64_t before = host.now_us();
    play_video("bad.smk");
    const int64_t took_ms = (host.now_us() - before) / 1000;
    EXPECT_LT(took_ms, static_cast<int64_t>(cut) * 67 + 1000);
    bool before_cut = false, at_cut = false;
    for (const WatchingHost::Shown& s : host.shown) {
        before_cut |= std::make_pair(s.picture, s.palette) == rec.frames[cut - 1];
        at_cut |= std::make_pair(s.picture, s.palette) == rec.frames[cut];
    }
    EXPECT_TRUE(before_cut);
    EXPECT_FALSE(at_cut);
    EXPECT_EQ(video_open_track_count(), 0);
    for (const char* skipped : {"short.smk", "none.smk"}) {
        SCOPED_TRACE(skipped);
        const std::size_t shown = host.shown.size();
        const int64_t at_us = host.now_us();
        play_video(skipped);
        EXPECT_LT(host.now_us() - at_us, 200'000);
        EXPECT_LE(host.shown.size(), shown + 20);
        EXPECT_EQ(pointer_state().hide_count, hidden);
        EXPECT_EQ(platform::dos_current_drive(), start_drive);
    }
    shut_down();
}

TEST_F(VideosTest, MarkersTurnVideosOffOrTakeThemFromTheGameDirectory) {
    write_file("noanims", "x");
    {
        WatchingHost& host = start_watching();
        ASSERT_EQ(start_up(), 0);
        EXPECT_FALSE(video_display_usable);
        const int64_t before = host.now_us();
        play_video("vlmsace.smk");
        EXPECT_EQ(host.now_us(), before);
        shut_down();
    }
    remove_file("noanims");
    write_file("hdanims", "x");
    fs::rename(game_ / "anims" / "vlmtroph.smk", game_ / "vlmtroph.smk");
    fs::rename(game_ / "anims" / "vlmsace.smk", game_ / "vlmsace.smk");
    WatchingHost& host = start_watching();
    ASSERT_EQ(start_up(), 0);
    EXPECT_TRUE(videos_from_hard_disk);
    const int64_t before = host.now_us();
    play_video("vlmsace.smk");
    EXPECT_GT(host.now_us() - before, 2'500'000);
    play_video("vlmrele.smk");  // only in anims/: not found from the game directory
    shut_down();
}

// Without a sound device the videos play silently at their own rate.
TEST_F(VideosTest, WithoutSoundTheVideoKeepsItsRate) {
    platform::HeadlessConfig silent;
    silent.audio = false;
    WatchingHost& host = start_watching(silent);
    ASSERT_EQ(start_up(), 0);
    ASSERT_FALSE(sound_hardware_present);
    const int64_t before = host.now_us();
    play_video("vlmsace.smk");
    const Recorded rec = read_checksums("vlmsace.smk");
    const double took_ms = static_cast<double>(host.now_us() - before) / 1000;
    EXPECT_NEAR(took_ms, static_cast<double>(rec.frames.size()) * 66.67, 1500.0);
    shut_down();
}

}  // namespace
}  // namespace vlm2::test
