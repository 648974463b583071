// Milliseconds for a scout's search of the whole player table: the widest
// criteria (every division and abroad, any age, contract and value), so
// that every player of the position is valued, for each of the four
// positions, by a superb scout of the first manager. The world is a seeded
// two-manager season stopped on day 150. The goal is under 20 ms a search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "club/scout_search.h"
#include "mid_season_run.h"
#include "season/manager_slot.h"
#include "season_sim.h"

namespace {

constexpr int STOP_DAY = 150;
constexpr int ROUNDS = 20;
constexpr uint8_t SUPERB = 2;

using vlm2::bench::milliseconds_since;

void scout_search_whole_table(benchmark::State& state) {
    const auto position = static_cast<uint8_t>(state.range(0));
    vlm2::bench::MidSeasonRun run(STOP_DAY);
    std::vector<double> rounds;
    int found = 0;
    run.options.at_stop = [&] {
        vlm2::ScoutCriteria criteria = vlm2::default_scout_criteria();
        criteria.position = position;
        criteria.divisions.fill(true);
        const vlm2::ManagerSlot& slot = vlm2::current_slot();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            const vlm2::SearchResults results = vlm2::scout_search(slot, criteria, SUPERB);
            rounds.push_back(milliseconds_since(start));
            found = results.count;
            benchmark::DoNotOptimize(results);
        }
    };
    const vlm2::sim::SimResult result = run.play();
    if (!result.setup_error.empty()) {
        state.SkipWithError(result.setup_error.c_str());
        return;
    }
    if (rounds.empty()) {
        state.SkipWithError("the season never reached the stop day");
        return;
    }
    double total = 0;
    for (double r : rounds) total += r;
    state.counters["search_ms"] = total / static_cast<double>(rounds.size());
    state.counters["search_ms_best"] = *std::min_element(rounds.begin(), rounds.end());
    state.counters["found"] = found;
}
BENCHMARK(scout_search_whole_table)->DenseRange(0, 3)->Iterations(ROUNDS)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
