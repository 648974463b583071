// The peak memory of a ten-season simulation of the edition this is built
// for (two managers, every match calculated): the process's peak resident
// set once the run is over, so run this program on its own.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "season_sim.h"

namespace {

constexpr int SEASONS = 10;

void ten_seasons_peak_memory(benchmark::State& state) {
    vlm2::sim::SimOptions options;
    options.managers = 2;
    options.seasons = SEASONS;
    options.quiet = true;
    options.seed = 7;
    const char* dir = std::getenv("VLM2_GAME_DIR");
    options.game_dir = dir != nullptr ? dir : VLM2_BENCH_GAME_DIR;
    std::FILE* sink = std::fopen("/dev/null", "w");
    options.out = sink != nullptr ? sink : stdout;
    vlm2::sim::SimResult result;
    for (auto _ : state) result = vlm2::sim::run_simulation(options);
    if (sink != nullptr) std::fclose(sink);
    if (!result.setup_error.empty()) {
        state.SkipWithError(result.setup_error.c_str());
        return;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    state.counters["seasons"] = result.seasons_completed;
}
BENCHMARK(ten_seasons_peak_memory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
