// Round trips: synthetic frame sequences through our encoder, with each block
// kind forced and with its own choice, decoded into every kind of target.
// Every frame must come back pixel for pixel, nothing outside the picture
// may change, and the change map must hold what the runs imply.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "video_fixtures.h"

namespace vlm2 {
namespace {

using video_test::SimulatedBanks;

// Fills a target before decoding, so a byte the decoder writes outside the picture shows up as a
// difference from the expected buffer.
constexpr uint8_t SENTINEL = 0xCC;

using Frames = std::vector<std::vector<uint8_t>>;

// Noise, flat areas, two-colour patterns, a shape moving over a textured
// background, an unchanged frame and a frame with one pixel changed.
Frames synthetic_frames(uint32_t w, uint32_t h) {
    // The seed depends on the size alone and mt19937's sequence is fixed by the standard, so a
    // failing size fails again with the same frames.
    std::mt19937 rng(w * 7919 + h);
    Frames frames;
    // A full block codes pixels in pairs. 128 colours keep a large noise frame to at most 128 *
    // 128 = 16,384 distinct pairs, so values stay free for the escapes; 320 x 200 is exactly
    // 64,000 pixels, or 32,000 pairs, and keeps all 256 colours.
    const uint32_t noise_colours = w * h <= 64000 ? 256 : 128;
    // A later emplace_back may move the frames, so a reference like this one must not be used once
    // the next frame is added.
    auto& noise = frames.emplace_back(w * h);
    for (uint8_t& p : noise) p = static_cast<uint8_t>(rng() % noise_colours);

    auto& flat = frames.emplace_back(w * h, 17);
    for (int r = 0; r < 6; ++r) {
        const uint32_t x0 = static_cast<uint32_t>(rng() % w);
        const uint32_t y0 = static_cast<uint32_t>(rng() % h);
        // The + 1 keeps a rectangle from being empty and the min clips it to the picture: with w =
        // 40, x0 = 30 and a draw of 25, 56 becomes 40.
        const uint32_t x1 = std::min<uint32_t>(w, x0 + 1 + static_cast<uint32_t>(rng() % w));
        const uint32_t y1 = std::min<uint32_t>(h, y0 + 1 + static_cast<uint32_t>(rng() % h));
        const uint8_t colour = static_cast<uint8_t>(rng());
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; ++x) flat[y * w + x] = colour;
    }

    auto& two = frames.emplace_back(w * h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const uint32_t block = (y / 4) * (w / 4) + x / 4;
            // Every third block is a checkerboard, the others slanted stripes shifted by the block
            // number. Both colours depend on the block alone, so no 4 x 4 block holds more than
            // two.
            const bool bit = block % 3 == 0 ? ((x ^ y) & 1) : ((x * 3 + y + block) % 5 < 2);
            two[y * w + x] = bit ? static_cast<uint8_t>(block % 7 + 200) : 3;
        }

    for (uint32_t step = 0; step < 3; ++step) {
        auto& f = frames.emplace_back(w * h);
        // The remainders keep the centre inside small pictures. At 200 x 8 the centres are (50,
        // 2), (55, 5) and (60, 0), and the radius is 3 because h / 5 would give 1.
        const uint32_t cx = (w / 4 + step * 5) % w, cy = (h / 3 + step * 3) % h, radius = std::max(3u, h / 5);
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x) {
                uint8_t p = y < h / 2 ? 40 : static_cast<uint8_t>(60 + (x / 3 + y) % 9);
                const int dx = static_cast<int>(x) - static_cast<int>(cx),
                          dy = static_cast<int>(y) - static_cast<int>(cy);
                const int d2 = dx * dx + dy * dy, r2 = static_cast<int>(radius * radius);
                // The rim is where the squared distance passes 80% of the squared radius: with
                // radius 3, a d2 of 8 gives 80 > 72 and colour 91, a d2 of 5 gives colour 90.
                if (d2 <= r2) p = d2 * 10 > r2 * 8 ? 91 : 90;
                f[y * w + x] = p;
            }
    }
    // This copy is frame 6, after noise, flat, two-colour and three moving frames; the encoder
    // test below relies on that index. The next copy is frame 7, whose middle pixel is changed by
    // a non-zero XOR, so it always differs.
    frames.push_back(frames.back());
    frames.push_back(frames.back());
    frames.back()[(h / 2) * w + w / 2] ^= 0x55;
    return frames;
}

// The change map after a frame: a group is 1 when any of its blocks was
// drawn; the closing 0 follows the last settled group.
void update_expected_map(std::vector<uint8_t>& map, const std::vector<uint8_t>& kinds) {
    // One map byte stands for 16 blocks, the last group possibly partial. The map therefore needs
    // groups + 1 bytes: 40 x 16 has 40 blocks, 3 groups and a fourth byte for the closing 0.
    const std::size_t groups = (kinds.size() + 15) / 16;
    bool last_drawn = false;
    for (std::size_t g = 0; g < groups; ++g) {
        bool drawn = false;
        for (std::size_t b = g * 16; b < std::min(kinds.size(), g * 16 + 16); ++b) drawn |= kinds[b] != BLOCK_SKIP;
        map[g] = drawn ? 1 : 0;
        last_drawn = drawn;
    }
    // With a partial last group that was not drawn, the byte keeps what earlier frames left there,
    // which is why the map is carried from frame to frame and not rebuilt.
    if (last_drawn || kinds.size() % 16 == 0) map[groups] = 0;
}

// Doubled and interlaced both spread the picture over twice as many lines; doubled fills both
// lines of a pair, interlaced the first. Bottom-up counts lines from the end of the buffer.
enum class BufferMode { normal, doubled, interlaced, bottom_up };

const char* mode_name(BufferMode m) {
    switch (m) {
        case BufferMode::normal:
            return "normal";
        case BufferMode::doubled:
            return "doubled";
        case BufferMode::interlaced:
            return "interlaced";
        default:
            return "bottom-up";
    }
}

// Decodes all frames in order into one target. A skipped block keeps the pixels already there, so
// a frame comes out right only on top of the one before it.
void check_buffer_round_trip(uint32_t w, uint32_t h, const Frames& frames, const EncodedPictures& encoded,
                             VideoWorkArea& area, BufferMode mode) {
    SCOPED_TRACE(mode_name(mode));
    const bool two_lines = mode == BufferMode::doubled || mode == BufferMode::interlaced;
    // The margins are 4 bytes left, 8 right and 3 lines above and below. A 40 x 16 picture gets a
    // pitch of 52 and 22 lines, or 38 lines when it takes two per picture line.
    const uint32_t x0 = 4, y0 = 3, pitch = w + 12, lines = (two_lines ? 2 * h : h) + 6;
    std::vector<uint8_t> buffer(static_cast<std::size_t>(pitch) * lines, SENTINEL);
    VideoBufferGeometry g;
    g.buffer = buffer.data();
    g.x = x0;
    g.y = y0;
    g.pitch = pitch;
    g.buffer_height = lines;
    g.flip = mode == BufferMode::bottom_up;
    g.width = w;
    // The height is given in output lines, yet the target must still count block rows of the
    // picture, h / 4, as the assertion below checks.
    g.height = two_lines ? 2 * h : h;
    g.interlaced = mode == BufferMode::interlaced;
    g.doubled = mode == BufferMode::doubled;
    VideoOutputTarget target;
    fill_buffer_target(target, g);
    ASSERT_EQ(target.block_rows, h / 4);
    // Starts from the map as the target set it up, so bytes that no frame settles compare equal.
    std::vector<uint8_t> expected_map = target.change_map;

    // The buffer line that output line j (of the picture's output lines)
    // lands on.
    auto line_of = [&](uint32_t j) { return g.flip ? lines - y0 - 1 - j : y0 + j; };
    for (std::size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        video_decode_blocks(encoded.frames[f], area, target);
        // Rebuilt from the sentinel for each frame, so the comparison covers the margins and the
        // untouched interlaced lines as well as the picture.
        std::vector<uint8_t> expected(buffer.size(), SENTINEL);
        for (uint32_t r = 0; r < h; ++r) {
            for (uint32_t copy = 0; copy < (two_lines ? 2u : 1u); ++copy) {
                if (mode == BufferMode::interlaced && copy == 1) continue;  // the line left alone
                const uint32_t j = two_lines ? 2 * r + copy : r;
                std::copy_n(frames[f].begin() + r * w, w, expected.begin() + line_of(j) * pitch + x0);
            }
        }
        ASSERT_TRUE(buffer == expected);
        update_expected_map(expected_map, encoded.block_kinds[f]);
        ASSERT_EQ(target.change_map, expected_map);
    }
}

// The same check through a banked screen, comparing the simulated display and not the change map.
// The width and height come from g and must match the frames.
void check_banked_round_trip(const Frames& frames, const EncodedPictures& encoded, VideoWorkArea& area,
                             const BankedScreen& g) {
    SCOPED_TRACE("banked, pitch " + std::to_string(g.pitch) + (g.doubled ? ", doubled" : "") +
                 (g.interlaced ? ", interlaced" : ""));
    const bool two_lines = g.doubled || g.interlaced;
    // Leaves two lines below the picture to catch writes past its end.
    const uint32_t lines = g.y + (two_lines ? 2 * g.h : g.h) + 2;
    SimulatedBanks banks(static_cast<std::size_t>(g.pitch) * lines, SENTINEL);
    VideoOutputTarget target;
    video_test::build_banked_target(target, banks, g);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        video_decode_blocks(encoded.frames[f], area, target);
        banks.flush();
        std::vector<uint8_t> expected(banks.display.size(), SENTINEL);
        for (uint32_t r = 0; r < g.h; ++r) {
            for (uint32_t copy = 0; copy < (g.doubled ? 2u : 1u); ++copy) {
                const uint32_t line = g.y + (two_lines ? 2 * r + copy : r);
                std::copy_n(frames[f].begin() + r * g.width, g.width, expected.begin() + line * g.pitch + g.x);
            }
        }
        ASSERT_TRUE(banks.display == expected);
    }
}

struct SizeCase {
    uint32_t width, height;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.width << " x " << c.height; }

// A forced value of 0 or more is a block kind, and the test then checks the kinds used; a negative
// one skips that check.
struct KindCase {
    const char* name;
    int forced;
};

class VideoRoundTrip : public ::testing::TestWithParam<SizeCase> {};

TEST_P(VideoRoundTrip, EveryFrameComesBackPixelForPixel) {
    const auto [w, h] = GetParam();
    const Frames frames = synthetic_frames(w, h);
    const KindCase kinds[] = {{"own choice", VIDEO_OWN_CHOICE},
                              {"two-colour forced", BLOCK_TWO_COLOUR},
                              {"full forced", BLOCK_FULL},
                              {"skip forced", BLOCK_SKIP},
                              {"solid forced", BLOCK_SOLID}};
    for (const KindCase& kind : kinds) {
        SCOPED_TRACE(kind.name);
        VideoEncodeOptions options;
        options.forced_kind = kind.forced;
        EncodedPictures encoded;
        std::string error;
        ASSERT_TRUE(encode_video_pictures(w, h, frames, options, encoded, error)) << error;
        // The forced kind is used wherever it can code a block, full blocks
        // elsewhere.
        if (kind.forced >= 0) {
            for (const auto& frame_kinds : encoded.block_kinds)
                for (uint8_t k : frame_kinds) ASSERT_TRUE(k == kind.forced || k == BLOCK_FULL);
        }
        // One work area serves all targets of an encoding: the trees stay as set up, and the
        // caches start afresh with each frame.
        auto area = std::make_unique<VideoWorkArea>();
        ASSERT_TRUE(video_setup_trees(encoded.tree_data, *area, encoded.tree_sizes[0], encoded.tree_sizes[1],
                                      encoded.tree_sizes[2], encoded.tree_sizes[3]));
        for (BufferMode mode : {BufferMode::normal, BufferMode::doubled, BufferMode::interlaced, BufferMode::bottom_up})
            check_buffer_round_trip(w, h, frames, encoded, *area, mode);
        for (uint32_t pitch : {w + 24, 1024u}) {
            // Drops a pitch without 8 spare bytes. With 1024 that happens for widths above 1016,
            // so none of the sizes below is dropped.
            if (pitch < w + 8) continue;
            const uint32_t x = pitch == 1024 ? 0 : 8;
            check_banked_round_trip(frames, encoded, *area, {pitch, x, 2, w, h, false, false, nullptr, nullptr});
            check_banked_round_trip(frames, encoded, *area, {pitch, x, 3, w, h, true, false, nullptr, nullptr});
            check_banked_round_trip(frames, encoded, *area, {pitch, x, 1, w, h, false, true, nullptr, nullptr});
        }
    }
}

// The block counts are 40, 100, 4,000 and 19,200. The first two leave a partial last group and the
// others do not, so both conditions for the closing 0 are met. Test names may not hold spaces,
// hence the separate form from PrintTo.
INSTANTIATE_TEST_SUITE_P(Sizes, VideoRoundTrip,
                         ::testing::Values(SizeCase{40, 16}, SizeCase{200, 8}, SizeCase{320, 200}, SizeCase{640, 480}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(VideoEncoder, TheOwnChoiceUsesEveryKindAndTheLastRunReachesPastTheFrame) {
    const Frames frames = synthetic_frames(320, 200);
    EncodedPictures encoded;
    std::string error;
    ASSERT_TRUE(encode_video_pictures(320, 200, frames, {}, encoded, error)) << error;
    // Indexed by block kind, so the kinds must stay within 0 to 3.
    int used[4] = {};
    for (const auto& kinds : encoded.block_kinds)
        for (uint8_t k : kinds) ++used[k];
    for (int k = 0; k < 4; ++k) EXPECT_GT(used[k], 0) << "kind " << k;
    // The unchanged frame is one skip run: 4,000 blocks as 2048 + 2048,
    // the second reaching past the last block, in two type values that a
    // tree of a few bits codes in a byte or two.
    EXPECT_LE(encoded.frames[6].size(), 2u);
    for (uint8_t k : encoded.block_kinds[6]) EXPECT_EQ(k, BLOCK_SKIP);
}

TEST(VideoEncoder, RefusesPicturesItCannotCode) {
    EncodedPictures encoded;
    std::string error;
    // The frame has the full 42 * 16 bytes, so the width, not a multiple of 4, is what is refused;
    // the next call has a good size but 10 bytes instead of 640.
    EXPECT_FALSE(encode_video_pictures(42, 16, {std::vector<uint8_t>(42 * 16)}, {}, encoded, error));
    EXPECT_FALSE(encode_video_pictures(40, 16, {std::vector<uint8_t>(10)}, {}, encoded, error));
    // Full blocks holding every one of the 65,536 pixel pairs leave no value
    // for the escape values.
    std::vector<uint8_t> pairs(512 * 512);
    for (uint32_t i = 0; i < 65536; ++i) {
        // The pair's low byte is the left pixel: i = 0x1234 gives 0x34, 0x12. The pairs fill the
        // first 131,072 bytes, 256 to a line, so none straddles two lines; the other half stays 0.
        pairs[2 * i] = static_cast<uint8_t>(i);
        pairs[2 * i + 1] = static_cast<uint8_t>(i >> 8);
    }
    // Forcing full blocks makes the encoder code all the pairs, where another kind could avoid
    // some of them.
    VideoEncodeOptions full;
    full.forced_kind = BLOCK_FULL;
    EXPECT_FALSE(encode_video_pictures(512, 512, {pairs}, full, encoded, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace vlm2
