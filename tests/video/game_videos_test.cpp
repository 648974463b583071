// The game's videos as the data kit writes them: each one opens, and every
// frame decodes to the picture and palette whose checksums the kit recorded,
// with the soundtrack's bytes, through the player's own reading; a fresh run
// of the kit writes the same bytes, and the five stay within their budget.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "support/scratch_dir.h"
#include "video/video_audio_data.h"
#include "video/video_playback.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;

// Decodes each edition's videos through the player and compares hashes of pixels, palette and
// sound with the checksum text files of the build tree. The fixture maps drive 3 to the edition's
// game directory, so that a DOS-style name under anims finds its file; file sizes and checksums
// are read from the build tree directly. A further test runs the kit's tool in a scratch directory
// and compares its output with the build tree's.
uint64_t fnv1a(const uint8_t* data, std::size_t size) {
    uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

// Each edition's data (the letter is the parameter), from the build tree.
class GameVideos : public ::testing::TestWithParam<char> {
protected:
    // A fatal failure here makes gtest skip the test body, so build_ is set whenever a body runs.
    void SetUp() override {
        const char* build = std::getenv("VLM2_BUILD_DIR");
        ASSERT_NE(build, nullptr) << "VLM2_BUILD_DIR is not set (run the tests through ctest)";
        build_ = build;
        platform::dos_map_drive(3, build_ / "game" / ed_);
    }
    void TearDown() override { platform::dos_map_drive(3, {}); }
    fs::path build_;
    const std::string ed_ = std::string(1, GetParam());
};

TEST_P(GameVideos, EveryFrameAndTheSoundAreWhatTheKitDrew) {
    const char* names[] = {"vlm_inte.smk", "vlmsace.smk", "vlmtroph.smk", "vlmprome.smk", "vlmrele.smk"};
    bool interlaced_seen = false, doubled_seen = false;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::ifstream sums(build_ / "video-checksums" / ed_ / (std::string(name) + ".txt"));
        ASSERT_TRUE(sums) << "no checksums";
        std::vector<std::pair<uint64_t, uint64_t>> frames;
        uint64_t track_sum = 0;
        std::size_t track_bytes = 0;
        std::string word;
        // Each line holds four words: a kind, an index and two values. For a frame these are
        // hexadecimal hashes of the picture and the palette; for the track, a hexadecimal hash and
        // a decimal byte count. Frames are kept in the order of the lines, not sorted by index.
        while (sums >> word) {
            std::size_t index;
            std::string a, b;
            sums >> index >> a >> b;
            if (word == "frame") frames.push_back({std::stoull(a, nullptr, 16), std::stoull(b, nullptr, 16)});
            if (word == "track") {
                track_sum = std::stoull(a, nullptr, 16);
                track_bytes = std::stoull(b);
            }
        }
        auto h = video_open(std::string("anims\\") + name, VIDEO_OPEN_GAME, -1);
        ASSERT_NE(h, nullptr);
        // Fatal because the loop below runs over the checksums and steps the video along with
        // them.
        ASSERT_EQ(h->header.frame_count, frames.size());
        EXPECT_LE(h->header.width, 640u);
        EXPECT_LE(h->header.height, 480u);
        const bool interlaced = h->header.flags & SMK2_INTERLACED;
        const bool doubled = h->header.flags & SMK2_DOUBLED;
        interlaced_seen |= interlaced;
        doubled_seen |= doubled;
        const uint32_t w = h->header.width, shown = h->header.height;
        const uint32_t decoded = (interlaced || doubled) ? shown / 2 : shown;
        std::vector<uint8_t> buffer(static_cast<std::size_t>(w) * shown);
        ASSERT_EQ(video_set_output_buffer(h.get(), 0, 0, w, shown, buffer.data(), false), 1);
        std::vector<uint8_t> sound;
        AudioTreeArea trees;
        const bool compressed = h->header.track_formats[0] & TRACK_COMPRESSED;
        EXPECT_NE(h->header.track_formats[0] & TRACK_PRESENT, 0u);
        for (std::size_t f = 0; f < frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            ASSERT_EQ(h->damaged, 0);
            video_decode_frame(h.get());
            std::vector<uint8_t> picture;
            for (uint32_t r = 0; r < decoded; ++r) {
                const uint32_t line = (interlaced || doubled) ? 2 * r : r;
                picture.insert(picture.end(), buffer.begin() + line * w, buffer.begin() + line * w + w);
            }
            ASSERT_EQ(fnv1a(picture.data(), picture.size()), frames[f].first);
            ASSERT_EQ(fnv1a(h->palette.data(), h->palette.size()), frames[f].second);
            const std::span<const uint8_t> chunk = h->audio[0];
            if (!chunk.empty()) {
                // A compressed chunk has its unpacked size in bytes 4 to 7 and its data from byte
                // 8; a raw one has its data from byte 4.
                if (compressed) {
                    uint32_t bytes;
                    std::memcpy(&bytes, chunk.data() + 4, 4);
                    std::vector<uint8_t> out(bytes);
                    ASSERT_EQ(decompress_audio(chunk.subspan(8), bytes, trees, out, 0), bytes);
                    sound.insert(sound.end(), out.begin(), out.end());
                } else {
                    sound.insert(sound.end(), chunk.begin() + 4, chunk.end());
                }
            }
            // A step past the last frame would loop back to frame 0, so none is made there.
            if (f + 1 < frames.size()) video_next_frame(h.get());
        }
        EXPECT_EQ(sound.size(), track_bytes);
        EXPECT_EQ(fnv1a(sound.data(), sound.size()), track_sum);
        video_close(std::move(h));
    }
    // If no video carried one of these flags, that way of laying out lines would go untested here.
    EXPECT_TRUE(interlaced_seen);
    EXPECT_TRUE(doubled_seen);
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The five together stay under 4 MB, and each plays for as long as its
// scene needs: the intro 10 to 15 seconds, the others a few seconds.
TEST_P(GameVideos, TheFiveStayWithinTheirBudgetAndLengths) {
    struct Length {
        const char* name;
        double least_s, most_s;
    };
    const Length lengths[] = {{"vlm_inte.smk", 10, 15},
                              {"vlmsace.smk", 5, 12},
                              {"vlmtroph.smk", 5, 12},
                              {"vlmprome.smk", 5, 12},
                              {"vlmrele.smk", 5, 12}};
    std::uintmax_t total = 0;
    for (const Length& l : lengths) {
        SCOPED_TRACE(l.name);
        total += fs::file_size(build_ / "game" / ed_ / "anims" / l.name);
        auto h = video_open(std::string("anims\\") + l.name, VIDEO_OPEN_GAME, -1);
        ASSERT_NE(h, nullptr);
        // frame_period counts hundred-thousandths of a second: at 6,667, 150 frames last 150 x
        // 0.06667 = 10.0005 s, just over the intro's lower limit.
        const double seconds = h->header.frame_count * (h->frame_period / 100000.0);
        EXPECT_GE(seconds, l.least_s);
        EXPECT_LE(seconds, l.most_s);
        video_close(std::move(h));
    }
    EXPECT_LT(total, 4u << 20);
}

// Two runs of the kit write the same videos and checksums.
TEST_P(GameVideos, AFreshRunOfTheKitWritesTheSameBytes) {
    const fs::path tool = build_ / "bin" / "datakit-videos";
    if (!fs::exists(tool)) GTEST_SKIP() << "datakit-videos is not built here";
    const test::ScratchDir scratch(std::string("videos-") + ed_);
    const fs::path& tmp = scratch.path();
    const std::string& ed = ed_;
    const std::string out = (tmp / "game" / ed).string(), data = (tmp / "data").string();
    fs::create_directories(tmp / "data");
    const pid_t pid = fork();
    if (pid == 0) {
        const char* args[] = {tool.c_str(), "--edition", ed.c_str(),   "--out",
                              out.c_str(),  "--data",    data.c_str(), nullptr};
        execv(tool.c_str(), const_cast<char* const*>(args));
        // Reached only when execv fails. _exit keeps the child from going on as a second test run
        // and from running the exit handlers it inherited, and 127 fails the status check below.
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    int compared = 0;
    // The same relative paths serve the scratch directory and the build tree. The checksum
    // directory is not among the tool's arguments, yet it is expected beside game and data.
    for (const fs::path& dir : {fs::path("game") / ed / "anims", fs::path("video-checksums") / ed}) {
        ASSERT_TRUE(fs::is_directory(tmp / dir)) << dir;
        for (const auto& entry : fs::directory_iterator(tmp / dir)) {
            SCOPED_TRACE(entry.path().filename().string());
            const std::vector<uint8_t> fresh = read_all(entry.path());
            // Two unreadable files would compare equal as empty vectors, so an empty one is a
            // failure of its own.
            EXPECT_FALSE(fresh.empty());
            EXPECT_EQ(fresh, read_all(build_ / dir / entry.path().filename()));
            ++compared;
        }
    }
    // Five videos and five checksum files. The loop visits only what the fresh run wrote, so this
    // count is what catches a file left out.
    EXPECT_EQ(compared, 10);
}

INSTANTIATE_TEST_SUITE_P(Editions, GameVideos, ::testing::Values('e', 'f', 'g'),
                         [](const ::testing::TestParamInfo<char>& info) { return std::string(1, info.param); });

}  // namespace
}  // namespace vlm2
