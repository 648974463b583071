// The world the game benchmarks measure on: a seeded two-manager season of
// the simulation stopped on a day of its first season, its printed output
// thrown away; and the milliseconds a measured step took.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "season_sim.h"

namespace vlm2::bench {

class MidSeasonRun {
public:
    explicit MidSeasonRun(int stop_day) {
        options.managers = 2;
        options.seasons = 1;
        options.seed = 7;
        options.quiet = true;
        const char* dir = std::getenv("VLM2_GAME_DIR");
        options.game_dir = dir != nullptr ? dir : VLM2_BENCH_GAME_DIR;
        sink_ = std::fopen("/dev/null", "w");
        options.out = sink_ != nullptr ? sink_ : stdout;
        options.stop_day = stop_day;
    }
    ~MidSeasonRun() {
        if (sink_ != nullptr) std::fclose(sink_);
    }
    MidSeasonRun(const MidSeasonRun&) = delete;
    MidSeasonRun& operator=(const MidSeasonRun&) = delete;

    // Plays up to the stop day, where options.at_stop runs.
    sim::SimResult play() const { return sim::run_simulation(options); }

    sim::SimOptions options;

private:
    std::FILE* sink_ = nullptr;
};

inline double milliseconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace vlm2::bench
