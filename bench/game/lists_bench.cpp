// Milliseconds for the transfer list screen's sort and filter of a full
// list (395 entries): every entry valued once, the bubble sort by the key,
// and the filter mask rebuilt. The world is a seeded two-manager season
// stopped on day 150; the list holds the first 395 players with a club,
// put back in that order before every round so that each sort starts from
// the same unsorted list. The goal is under 20 ms a sort; the rounds are
// run for the value key, the surname key and the fitness key.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "club/squad_membership.h"
#include "mid_season_run.h"
#include "records/club_records.h"
#include "season_sim.h"
#include "squad/market_lists.h"

namespace {

constexpr int STOP_DAY = 150;
constexpr int ROUNDS = 20;

using vlm2::bench::milliseconds_since;

void sort_full_transfer_list(benchmark::State& state) {
    const auto key = static_cast<int32_t>(state.range(0));
    vlm2::bench::MidSeasonRun run(STOP_DAY);

    std::vector<double> rounds;
    int32_t visible = -1;
    run.options.at_stop = [&] {
        vlm2::TransferList& list = vlm2::transfer_list;
        list.count = 0;
        const auto& all = vlm2::players();
        for (std::size_t i = vlm2::FIRST_REAL_PLAYER; i < all.size() && list.count < vlm2::PLAYER_LIST_CAPACITY; ++i) {
            if (all[i].club == 0) continue;
            const auto at = static_cast<std::size_t>(list.count++);
            list.players[at] = static_cast<int32_t>(i);
            list.weeks[at] = static_cast<uint8_t>(at % 7);
        }
        const vlm2::TransferList unsorted = list;
        vlm2::reset_list_criteria();
        vlm2::list_criteria.sort_key = key;
        for (auto _ : state) {
            list = unsorted;
            const auto start = std::chrono::steady_clock::now();
            vlm2::sort_transfer_list();
            rounds.push_back(milliseconds_since(start));
            benchmark::DoNotOptimize(vlm2::transfer_list_visible);
        }
        visible = vlm2::transfer_list_visible;
    };
    const vlm2::sim::SimResult result = run.play();
    if (!result.setup_error.empty()) {
        state.SkipWithError(result.setup_error.c_str());
        return;
    }
    if (rounds.empty() || vlm2::transfer_list.count != vlm2::PLAYER_LIST_CAPACITY) {
        state.SkipWithError("no full transfer list to sort");
        return;
    }
    double total = 0;
    for (double r : rounds) total += r;
    state.counters["sort_ms"] = total / static_cast<double>(rounds.size());
    state.counters["sort_ms_best"] = *std::min_element(rounds.begin(), rounds.end());
    state.counters["visible"] = visible;
}
BENCHMARK(sort_full_transfer_list)
    ->Arg(vlm2::SORT_VALUE)
    ->Arg(vlm2::SORT_SURNAME)
    ->Arg(vlm2::SORT_LAST_SKILL)
    ->Iterations(ROUNDS)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
