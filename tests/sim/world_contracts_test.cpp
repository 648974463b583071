// Seasons of the generated world: computer clubs leave no player out of
// contract for good. A player whose contract runs out is renewed or released
// to the free list within weeks, so at every season end only the few whose
// contracts ended in its last week are out of contract, however many seasons
// have gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "editions/edition.h"
#include "season_sim.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;

// Far fewer than a club's squad: the contracts that ended in a season's last week.
constexpr int FEW = 20;

TEST(WorldContracts, ComputerClubsKeepNoPlayerOutOfContractForGood) {
    const char* build = std::getenv("VLM2_BUILD_DIR");
    const fs::path game_dir = fs::path(build ? build : ".") / "game" / std::string(1, EDITION_LETTER);
    ASSERT_TRUE(fs::exists(game_dir / "game.txt")) << "no data kit output in " << game_dir;
    sim::SimOptions options;
    options.managers = 2;
    options.seasons = 4;
    options.seed = 7;
    options.game_dir = game_dir;
    options.quiet = true;
    const sim::SimResult result = sim::run_simulation(options);
    ASSERT_TRUE(result.setup_error.empty()) << result.setup_error;
    for (const std::string& broken : result.broken) ADD_FAILURE() << broken;
    ASSERT_EQ(result.computer_out_of_contract.size(), 4u);
    for (std::size_t s = 0; s < result.computer_out_of_contract.size(); ++s)
        EXPECT_LE(result.computer_out_of_contract[s], FEW) << "at the end of season " << s;
}

}  // namespace
}  // namespace vlm2
