// Milliseconds per simulated season of the edition this is built for: whole seasons of the season
// simulation (every match day, weekly update, season close and new season)
// with two computer-driven managers, timed by the simulation itself. The
// new game before the first season is not counted. The second argument runs
// the seasons with the speed memos on (1) or bypassed (0), so the two figures
// stand side by side.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "common/memos.h"
#include "season_sim.h"

namespace {

void simulated_seasons(benchmark::State& state) {
    vlm2::sim::SimOptions options;
    options.managers = 2;
    options.seasons = static_cast<int>(state.range(0));
    vlm2::set_memos_enabled(state.range(1) != 0);
    options.quiet = true;
    const char* dir = std::getenv("VLM2_GAME_DIR");
    options.game_dir = dir != nullptr ? dir : VLM2_BENCH_GAME_DIR;
    std::FILE* sink = std::fopen("/dev/null", "w");
    options.out = sink != nullptr ? sink : stdout;
    double total_ms = 0;
    int seasons = 0;
    int32_t seed = 1;
    for (auto _ : state) {
        options.seed = seed++;
        const vlm2::sim::SimResult result = vlm2::sim::run_simulation(options);
        if (!result.setup_error.empty()) {
            state.SkipWithError(result.setup_error.c_str());
            break;
        }
        if (!result.broken.empty()) {
            state.SkipWithError(result.broken.front().c_str());
            break;
        }
        for (double ms : result.season_milliseconds) total_ms += ms;
        seasons += static_cast<int>(result.season_milliseconds.size());
    }
    vlm2::set_memos_enabled(true);
    if (sink != nullptr) std::fclose(sink);
    state.counters["ms_per_season"] = seasons > 0 ? total_ms / seasons : 0.0;
    state.counters["seasons"] = seasons;
}
BENCHMARK(simulated_seasons)
    ->ArgNames({"seasons", "memos"})
    ->Args({3, 1})
    ->Args({3, 0})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
