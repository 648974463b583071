// The ground view's figures: the whole ground drawn from the biggest
// stadium layout's tile map (the goal is under 10 ms), and one tick of
// eight walking figures, each redrawn in its own box (under 1 ms).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "admin/ground_view.h"
#include "admin/pedestrians.h"
#include "platform/host.h"
#include "platform/host/headless/headless_host.h"
#include "records/manager_slot.h"
#include "records/world.h"
#include "setup/ground_works.h"
#include "setup/load_file.h"
#include "setup/stadium_layout.h"
#include "setup/world_loading.h"
#include "shell/dos/screen.h"
#include "shell/dos/startup.h"

namespace {

constexpr int BIGGEST_LAYOUT = 5;

// The machine started over the edition's data and the biggest ground's
// map in the first manager's slot, its sheet and pictures loaded.
bool set_up_ground() {
    const char* dir = std::getenv("VLM2_GAME_DIR");
    const std::filesystem::path data = dir != nullptr ? dir : VLM2_BENCH_GAME_DIR;
    vlm2::platform::start_headless(data, {});
    if (vlm2::start_up() != 0) return false;
    vlm2::reset_world();
    vlm2::load_world();
    vlm2::manager_count = 1;
    vlm2::current_manager = 0;
    if (!vlm2::load_stadium_layout(BIGGEST_LAYOUT)) return false;
    vlm2::load_file("ground.bit", std::as_writable_bytes(vlm2::work_buffer()));
    vlm2::bind_ground_sheet();
    vlm2::load_stand_pictures();
    vlm2::set_draw_target(0);
    return true;
}

void draw_whole_ground(benchmark::State& state) {
    if (!set_up_ground()) {
        state.SkipWithError("no game data");
        return;
    }
    for (auto _ : state) {
        vlm2::draw_ground_map();
        benchmark::DoNotOptimize(vlm2::screen_buffer(0)[240 * vlm2::SCREEN_W + 320]);
    }
    vlm2::shut_down();
    vlm2::platform::remove_host();
}
BENCHMARK(draw_whole_ground)->Unit(benchmark::kMillisecond);

void tick_of_eight_figures(benchmark::State& state) {
    if (!set_up_ground()) {
        state.SkipWithError("no game data");
        return;
    }
    vlm2::reset_pedestrians();
    // Eight figures strung along the screen, each a pixel into a tile and
    // walking up to the right, none due to start or stop.
    std::array<vlm2::Pedestrian, vlm2::PEDESTRIANS> walking{};
    for (int k = 0; k < vlm2::PEDESTRIANS; ++k) {
        vlm2::Pedestrian& p = walking[static_cast<std::size_t>(k)];
        p.x = 40 + 70 * k;
        p.y = 120 + 40 * k;
        p.direction = 0;
        p.steps = 1;
        p.look = static_cast<uint8_t>(8 * (k % 4));
    }
    for (auto _ : state) {
        state.PauseTiming();
        vlm2::pedestrians().slots = walking;
        vlm2::pedestrians().spawn_countdown = 1000;
        state.ResumeTiming();
        vlm2::animate_pedestrians();
    }
    vlm2::shut_down();
    vlm2::platform::remove_host();
}
BENCHMARK(tick_of_eight_figures)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
