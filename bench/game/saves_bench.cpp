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
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/fixed_text.h"
#include "platform/dos.h"
#include "season/calendar.h"
#include "season/manager_slot.h"
#include "season_sim.h"
#include "setup/saved_game.h"

namespace {

constexpr int STOP_DAY = 150;
constexpr int ROUNDS = 10;

// The stamp of the current slot's .sve as it lies on disc.
uint64_t stamp_of_saved_game() {
    std::ifstream in(vlm2::platform::dos_host_path(vlm2::slot_file_name(vlm2::SlotFile::SavedGame)), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return vlm2::saved_game_stamp(bytes);
}

double milliseconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void save_and_load_mid_season(benchmark::State& state) {
    vlm2::sim::SimOptions options;
    options.managers = 2;
    options.seasons = 1;
    options.seed = 7;
    options.quiet = true;
    const char* dir = std::getenv("VLM2_GAME_DIR");
    options.game_dir = dir != nullptr ? dir : VLM2_BENCH_GAME_DIR;
    std::FILE* sink = std::fopen("/dev/null", "w");
    options.out = sink != nullptr ? sink : stdout;
    options.stop_day = STOP_DAY;

    std::vector<double> saves, loads;
    bool failed = false;
    uint64_t stamp = 0;
    options.at_stop = [&] {
        vlm2::list_saved_games();
        vlm2::set_text(vlm2::current_save_header.game_name, "Bench");
        vlm2::set_text(vlm2::current_save_header.team_name, "Bench");
        vlm2::current_save_header.day = vlm2::calendar.day;
        vlm2::current_save_header.season = vlm2::calendar.season;
        vlm2::set_save_slot_names();
        for (auto _ : state) {
            const auto saving = std::chrono::steady_clock::now();
            const int saved = vlm2::save_game();
            saves.push_back(milliseconds_since(saving));
            if (saves.size() == 1) stamp = stamp_of_saved_game();
            const auto loading = std::chrono::steady_clock::now();
            const int loaded = vlm2::load_game();
            loads.push_back(milliseconds_since(loading));
            if (saved != 1 || loaded != 1) {
                failed = true;
                break;
            }
        }
    };
    const vlm2::sim::SimResult result = vlm2::sim::run_simulation(options);
    if (sink != nullptr) std::fclose(sink);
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
