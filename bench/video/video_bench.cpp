// Decoding 640 x 480 video frames into a buffer, frames per second:
//   typical_animation   a flat sky with drifting clouds over a textured
//                       pitch, five players running and a scoreboard that
//                       changes now and then (the encoder's own choice of
//                       block kinds: mostly skips, solid and two-colour runs)
//   all_full_blocks     every block of every frame a full block (noise)
//   game/<video>        each of the game's five videos as the data kit
//                       wrote them, opened and played by the player (split,
//                       palette, sound chunks and pictures), frame after frame
// The goal for the typical animation and the game's videos is at least
// 1,000 frames a second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "video/video_blocks.h"
#include "video/video_playback.h"
#include "video_encoder.h"

namespace {

constexpr uint32_t WIDTH = 640;
constexpr uint32_t HEIGHT = 480;
constexpr int FRAMES = 48;

using Frames = std::vector<std::vector<uint8_t>>;

void disc(std::vector<uint8_t>& f, int cx, int cy, int r, uint8_t inner, uint8_t rim) {
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            if (x < 0 || y < 0 || x >= static_cast<int>(WIDTH) || y >= static_cast<int>(HEIGHT)) continue;
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 <= r * r) f[y * WIDTH + x] = d2 * 4 > r * r * 3 ? rim : inner;
        }
}

Frames typical_animation() {
    Frames frames;
    for (int n = 0; n < FRAMES; ++n) {
        std::vector<uint8_t>& f = frames.emplace_back(WIDTH * HEIGHT);
        for (uint32_t y = 0; y < HEIGHT; ++y)
            for (uint32_t x = 0; x < WIDTH; ++x)
                f[y * WIDTH + x] = y < 160 ? 30 : static_cast<uint8_t>(100 + (x / 8 + y / 8) % 2 * 3 + (x * y) % 2);
        for (int c = 0; c < 3; ++c) disc(f, (c * 230 + n * 2) % 700 - 30, 40 + c * 35, 22, 31, 31);
        for (int p = 0; p < 5; ++p)
            disc(f, 80 + p * 110 + (n * (p + 2)) % 60, 220 + p * 45 + (n * 3) % 20, 10, static_cast<uint8_t>(140 + p),
                 15);
        const uint8_t score = static_cast<uint8_t>(n / 16);
        for (uint32_t y = 8; y < 24; ++y)
            for (uint32_t x = 520; x < 632; ++x) f[y * WIDTH + x] = ((x / 4 + y / 4 + score) % 3 == 0) ? 15 : 0;
    }
    return frames;
}

Frames noise() {
    std::mt19937 rng(7);
    Frames frames;
    for (int n = 0; n < 8; ++n) {
        std::vector<uint8_t>& f = frames.emplace_back(WIDTH * HEIGHT);
        for (uint8_t& p : f) p = static_cast<uint8_t>(rng() % 100);
    }
    return frames;
}

void decode_frames(benchmark::State& state, const Frames& frames, int forced) {
    vlm2::VideoEncodeOptions options;
    options.forced_kind = forced;
    vlm2::EncodedPictures encoded;
    std::string error;
    if (!vlm2::encode_video_pictures(WIDTH, HEIGHT, frames, options, encoded, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto area = std::make_unique<vlm2::VideoWorkArea>();
    if (!vlm2::video_setup_trees(encoded.tree_data, *area, encoded.tree_sizes[0], encoded.tree_sizes[1],
                                 encoded.tree_sizes[2], encoded.tree_sizes[3])) {
        state.SkipWithError("the trees were refused");
        return;
    }
    std::vector<uint8_t> buffer(WIDTH * HEIGHT);
    vlm2::VideoBufferGeometry g;
    g.buffer = buffer.data();
    g.pitch = WIDTH;
    g.buffer_height = HEIGHT;
    g.width = WIDTH;
    g.height = HEIGHT;
    vlm2::VideoOutputTarget target;
    vlm2::fill_buffer_target(target, g);
    std::size_t bytes = 0;
    for (const auto& frame : encoded.frames) bytes += frame.size();
    std::size_t decoded = 0;
    for (auto _ : state) {
        vlm2::video_decode_blocks(encoded.frames[decoded % encoded.frames.size()], *area, target);
        ++decoded;
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(decoded), benchmark::Counter::kIsRate);
    state.counters["average_frame_bytes"] = static_cast<double>(bytes) / static_cast<double>(encoded.frames.size());
}

void typical_animation_frames(benchmark::State& state) {
    static const Frames frames = typical_animation();
    decode_frames(state, frames, vlm2::VIDEO_OWN_CHOICE);
}

void all_full_block_frames(benchmark::State& state) {
    static const Frames frames = noise();
    decode_frames(state, frames, vlm2::BLOCK_FULL);
}

// One of the game's videos from the English game directory of the build
// tree, decoded into a buffer of its shown size, looping.
void game_video_frames(benchmark::State& state, const char* name) {
    vlm2::platform::dos_map_drive(3, VLM2_BENCH_GAME_DIR);
    vlm2::platform::dos_set_current_drive(3);
    auto h = vlm2::video_open(std::string("anims\\") + name, 0, -1);
    if (!h) {
        state.SkipWithError("the video does not open (build vlm2_data first)");
        return;
    }
    const uint32_t w = h->header.width, ht = h->header.height, frames = h->header.frame_count;
    std::vector<uint8_t> buffer(static_cast<std::size_t>(w) * ht);
    if (!vlm2::video_set_output_buffer(h.get(), 0, 0, w, ht, buffer.data(), false)) {
        state.SkipWithError("the picture does not fit its buffer");
        return;
    }
    uint32_t at = 0;
    std::size_t decoded = 0;
    for (auto _ : state) {
        vlm2::video_decode_frame(h.get());
        benchmark::DoNotOptimize(buffer.data());
        ++decoded;
        if (++at == frames) {
            at = 0;
            vlm2::video_goto_frame(h.get(), 0);
        } else {
            vlm2::video_next_frame(h.get());
        }
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(decoded), benchmark::Counter::kIsRate);
    vlm2::video_close(std::move(h));
}

}  // namespace

BENCHMARK(typical_animation_frames)->Name("typical_animation");
BENCHMARK(all_full_block_frames)->Name("all_full_blocks");
BENCHMARK_CAPTURE(game_video_frames, intro, "vlm_inte.smk")->Name("game/vlm_inte");
BENCHMARK_CAPTURE(game_video_frames, sacking, "vlmsace.smk")->Name("game/vlmsace");
BENCHMARK_CAPTURE(game_video_frames, trophy, "vlmtroph.smk")->Name("game/vlmtroph");
BENCHMARK_CAPTURE(game_video_frames, promotion, "vlmprome.smk")->Name("game/vlmprome");
BENCHMARK_CAPTURE(game_video_frames, relegation, "vlmrele.smk")->Name("game/vlmrele");
BENCHMARK_MAIN();
