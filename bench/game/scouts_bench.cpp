// Milliseconds for a scout's search of the whole player table: the widest
// criteria (every division and abroad, any age, contract and value), so
// that every player of the position is valued, for each of the four
// positions, by a superb scout of the first manager. The world is a seeded
// two-manager season stopped on day 150. The goal is under 20 ms a search.
// The second argument runs the searches with the speed memos on (1) or
// bypassed (0): the season has already valued every player, so with the
// memos on a search mostly reads back remembered values, and with them off
// each candidate's value is worked out afresh, as on a first search after the
// players' records have changed. "valued" is the number of candidates a
// search must value (players of the position at a league club other than the
// manager's), so the cost per player can be read off.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <span>
#include <vector>

#include "club/scout_search.h"
#include "common/memos.h"
#include "mid_season_run.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "season_sim.h"

namespace {

constexpr int STOP_DAY = 150;
constexpr int ROUNDS = 20;
constexpr uint8_t SUPERB = 2;

using vlm2::bench::milliseconds_since;

void scout_search_whole_table(benchmark::State& state) {
    const auto position = static_cast<uint8_t>(state.range(0));
    const bool memos = state.range(1) != 0;
    vlm2::bench::MidSeasonRun run(STOP_DAY);
    std::vector<double> rounds;
    int found = 0;
    int valued = 0;
    run.options.at_stop = [&] {
        vlm2::ScoutCriteria criteria = vlm2::default_scout_criteria();
        criteria.position = position;
        criteria.divisions.fill(true);
        const vlm2::ManagerSlot& slot = vlm2::current_slot();
        const std::span<vlm2::Player> table = vlm2::players();
        for (std::size_t i = 28; i < table.size() && i < static_cast<std::size_t>(vlm2::PLAYERS); ++i) {
            const vlm2::Player& p = table[i];
            valued += p.position == position && p.club > 0 && p.club <= vlm2::LEAGUE_CLUBS && p.club - 1 != slot.club;
        }
        vlm2::set_memos_enabled(memos);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            const vlm2::SearchResults results = vlm2::scout_search(slot, criteria, SUPERB);
            rounds.push_back(milliseconds_since(start));
            found = results.count;
            benchmark::DoNotOptimize(results);
        }
        vlm2::set_memos_enabled(true);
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
    state.counters["valued"] = valued;
}
BENCHMARK(scout_search_whole_table)
    ->ArgNames({"position", "memos"})
    ->ArgsProduct({{0, 1, 2, 3}, {1, 0}})
    ->Iterations(ROUNDS)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
