// The runs of vlm2-sim's seasons the tests make: quiet, from the data kit's
// files of this edition in the build.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "editions/edition.h"
#include "season_sim.h"

namespace vlm2::sim_test {

inline std::filesystem::path game_dir() {
    const char* build = std::getenv("VLM2_BUILD_DIR");
    return std::filesystem::path(build ? build : ".") / "game" / std::string(1, EDITION_LETTER);
}

// Whether the build's data kit output is there to run from.
inline ::testing::AssertionResult data_kit_built() {
    if (std::filesystem::exists(game_dir() / "game.txt")) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no data kit output in " << game_dir();
}

// A quiet run of `managers` managed clubs over `seasons` seasons.
inline sim::SimOptions quiet_run(int managers, int seasons, int32_t seed) {
    sim::SimOptions options;
    options.managers = managers;
    options.seasons = seasons;
    options.seed = seed;
    options.game_dir = game_dir();
    options.quiet = true;
    return options;
}

// The run set up and kept the world's invariants: each broken one is a
// failure; a run that could not set up stops the test (call it through
// ASSERT_NO_FATAL_FAILURE).
inline void check_run(const sim::SimResult& result) {
    ASSERT_TRUE(result.setup_error.empty()) << result.setup_error;
    for (const std::string& broken : result.broken) ADD_FAILURE() << broken;
}

}  // namespace vlm2::sim_test
