// Milliseconds for a save and for a load of a mid-season game of the edition
// this is built for: a seeded two-manager simulation stopped on day 150, then
// the game saved into the run's game directory and loaded back, again and
// again. The saved game's stamp (a hash of everything in it) is printed, so
// that two builds can be shown to save the same game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "mid_season_run.h"
#include "season_sim.h"
#include "setup/saved_game.h"

namespace {

constexpr int STOP_DAY = 150;
constexpr int ROUNDS = 10;

using vlm2::bench::milliseconds_since;

void save_and_load_mid_season(benchmark::State& state) {
    vlm2::bench::MidSeasonRun run(STOP_DAY);
    vlm2::sim::SimOptions& options = run.options;

    std::vector<double> saves, loads;
    bool failed = false;
    uint64_t stamp = 0;
    options.at_stop = [&] {
        vlm2::sim::prepare_save("Bench");
        for (auto _ : state) {
            const auto saving = std::chrono::steady_clock::now();
            const int saved = vlm2::save_game();
            saves.push_back(milliseconds_since(saving));
            if (saves.size() == 1) stamp = vlm2::sim::stamp_of_saved_game();
            const auto loading = std::chrono::steady_clock::now();
            const int loaded = vlm2::load_game();
            loads.push_back(milliseconds_since(loading));
            if (saved != 1 || loaded != 1) {
                failed = true;
                break;
            }
        }
    };
    const vlm2::sim::SimResult result = run.play();
    if (!result.setup_error.empty()) {
        state.SkipWithError(result.setup_error.c_str());
        return;
    }
    if (failed || saves.empty()) {
        state.SkipWithError("the game could not be saved and loaded");
        return;
    }
    std::fprintf(stderr, "saved game stamp (seed %d, day %d): %016" PRIx64 "\n", options.seed, STOP_DAY, stamp);
    const auto mean = [](const std::vector<double>& v) {
        double total = 0;
        for (double x : v) total += x;
        return total / static_cast<double>(v.size());
    };
    state.counters["save_ms"] = mean(saves);
    state.counters["load_ms"] = mean(loads);
    state.counters["save_ms_best"] = *std::min_element(saves.begin(), saves.end());
    state.counters["load_ms_best"] = *std::min_element(loads.begin(), loads.end());
}
BENCHMARK(save_and_load_mid_season)->Iterations(ROUNDS)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
