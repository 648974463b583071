// Milliseconds per 90 minutes of match-engine time: two computer clubs of
// the edition's generated data play both periods headless, every engine
// step of every frame, nothing drawn. The world is put back between matches
// outside the timing, so every match starts from the same squads.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "editions/edition.h"
#include "match/engine/match_engine.h"
#include "match/engine/match_state.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "records/world.h"
#include "season/new_game.h"
#include "season/team_selection.h"
#include "setup/file_access.h"
#include "setup/tactics_files.h"
#include "setup/world_loading.h"

namespace {

vlm2::TimeOfDay no_clock() { return vlm2::TimeOfDay{0, 0, 1, 0}; }

void ninety_minutes(benchmark::State& state) {
    using namespace vlm2;
    const char* dir = std::getenv("VLM2_GAME_DIR");
    const std::filesystem::path game_dir = dir != nullptr ? dir : VLM2_BENCH_GAME_DIR;
    ScopedFileOpener opener(directory_opener(game_dir));
    const ScopedTacticsFolder tactics(game_dir);
    reset_world();
    seed_random(1, no_clock);
    const WorldLoadReport report = load_world();
    if (report.clubs_missing || report.players_missing) {
        state.SkipWithError("no club and player data");
        return;
    }
    manager_count = 1;
    manager_slots[0].club = LEAGUE_CLUBS - 1;
    start_new_game();
    manager_count = 0;
    for (Club& c : clubs) c.managed = 0;
    const int home = 0, away = 1;
    pick_computer_team(home);
    pick_computer_team(away);
    const std::vector<Player> kept(players().begin(), players().end());
    int32_t seed = 1;
    int64_t steps = 0, matches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(kept.begin(), kept.end(), players().begin());
        RNG_STATE = seed++;
        state.ResumeTiming();
        start_match(MatchSetup{home, away, PITCH_GOOD, 8});
        if (!play_match_periods(100000)) {
            state.SkipWithError("a period did not end");
            break;
        }
        steps += match_state.step_counter;
        ++matches;
    }
    state.counters["engine_steps_per_match"] = matches > 0 ? static_cast<double>(steps) / matches : 0.0;
}
BENCHMARK(ninety_minutes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
