// Presenting 1000 frames: the picture written through the bank window as the
// game's present_screen does it, then presented, on the headless host and
// in an SDL window (run under xvfb-run; skipped without a display).
//
//   bench_platform                      headless only
//   xvfb-run -a build/bin/bench_platform   both
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/platform.h"
#include "platform/vesa.h"

namespace vp = vlm2::platform;

namespace {

constexpr int FRAMES = 1000;

std::filesystem::path scratch_dir() {
    static std::filesystem::path dir = [] {
        char name[] = "/tmp/vlm2-bench-XXXXXX";
        return std::filesystem::path(mkdtemp(name) ? name : "/tmp");
    }();
    return dir;
}

// One frame: a moving pattern copied into video memory bank by bank, then presented.
void present_frames(benchmark::State& state) {
    std::vector<std::uint8_t> picture(640 * 480);
    vp::vesa_set_mode(0x101);
    std::uint8_t palette[768];
    for (int i = 0; i < 768; ++i) palette[i] = static_cast<std::uint8_t>(i % 64);
    vp::dac_set(0, 256, palette);
    std::uint8_t* window = vp::vesa_window();
    int frame = 0;
    for (auto _ : state) {
        for (int n = 0; n < FRAMES; ++n, ++frame) {
            std::memset(picture.data(), frame & 0xFF, 640);  // a changed first row each frame
            for (std::uint32_t done = 0, bank = 0; done < picture.size(); done += 65536, ++bank) {
                vp::vesa_set_bank(0, static_cast<std::uint16_t>(bank));
                std::memcpy(window, picture.data() + done, std::min<std::size_t>(65536, picture.size() - done));
            }
            vp::present_display();
        }
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * FRAMES, benchmark::Counter::kIsRate);
}

void BM_Present1000FramesHeadless(benchmark::State& state) {
    vp::start_headless(scratch_dir());
    present_frames(state);
    vp::remove_host();
}
BENCHMARK(BM_Present1000FramesHeadless)->Unit(benchmark::kMillisecond);

void BM_Present1000FramesSdl(benchmark::State& state) {
    std::string error;
    vp::set_game_directory(scratch_dir());
    std::unique_ptr<vp::Host> host = vp::create_sdl_host(error);
    if (!host) {
        state.SkipWithError(("no SDL window: " + error).c_str());
        return;
    }
    vp::install_host(std::move(host));
    present_frames(state);
    vp::remove_host();
}
BENCHMARK(BM_Present1000FramesSdl)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
